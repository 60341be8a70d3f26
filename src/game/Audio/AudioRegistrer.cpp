#include "game/Audio/AudioRegistrer.h"

#include "game/Audio/AudioManager.h"
#include "game/Extensions/ComponentExtensions.h"

namespace Tarn::Audio {

void AudioRegistrer::Awake() { m_audioSource = GetRequiredComponent<gv::AudioSource>(*this); }

void AudioRegistrer::Start() {
    if (AudioManager* manager = AudioManager::Instance()) m_audioID = manager->RegisterAudio(m_audioSource.Get(), audioType);
}

}  // namespace Tarn::Audio
