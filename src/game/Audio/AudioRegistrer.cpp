#include "game/Audio/AudioRegistrer.h"

#include "game/Audio/AudioManager.h"
#include "game/Extensions/ComponentExtensions.h"

namespace Tarn::Audio {

// A source that starts when its object wakes (a scene's music, a missile's roar) would otherwise
// sound at its authored volume until the first frame registers it: with the music slider at 0 that
// is a burst of music at every scene start. So the channel's volume is put on it at once, and the
// authored volume handed back for the manager to read when it registers.
void AudioRegistrer::Awake() {
    m_audioSource = GetRequiredComponent<gv::AudioSource>(*this);
    gv::AudioSource* source = m_audioSource.Get();
    AudioManager* manager = AudioManager::Instance();
    if (!source || !manager) return;
    m_authoredVolume = source->volume();
    source->SetVolume(m_authoredVolume * manager->ChannelVolume(audioType) * manager->globalVolume());
}

void AudioRegistrer::Start() {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    if (gv::AudioSource* source = m_audioSource.Get(); source && m_authoredVolume >= 0.0f) {
        source->SetVolume(m_authoredVolume);
    }
    m_audioID = manager->RegisterAudio(m_audioSource.Get(), audioType);
}

}  // namespace Tarn::Audio
