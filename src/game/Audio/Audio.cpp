/*
 * Wraps one engine audio source, keeping its own volume and play state and sending the source a
 * volume scaled by the manager's levels.
 */
#include "game/Audio/Audio.h"

#include <algorithm>

#include "game/Audio/AudioManager.h"

namespace Tarn::Audio {

// Takes the source's current volume as the unscaled base; nothing is scaled until the first
// Update.
Audio::Audio(gv::AudioSource& source, AudioType type, const AudioManager& manager)
    : m_manager(&manager),
      m_volume(source.volume()),
      m_audioType(type),
      m_audioID(audioCounter++),
      m_audioSource(&source),
      m_playing(source.isPlaying()) {}

// A source already being destroyed counts as absent, even while the pointer is still set.
bool Audio::HasSource() const {
    gv::AudioSource* source = m_audioSource.Get();
    return source && !source->IsDestroying();
}

void Audio::Play() {
    if (gv::AudioSource* source = audioSource()) source->Play();
    m_playing = true;
}

void Audio::Stop() {
    if (gv::AudioSource* source = audioSource()) source->Stop();
    m_playing = false;
}

void Audio::Pause() {
    if (gv::AudioSource* source = audioSource()) source->Pause();
    m_paused = true;
}

void Audio::Resume() {
    if (gv::AudioSource* source = audioSource()) source->UnPause();
    m_paused = false;
}

void Audio::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    Update();
}

void Audio::Update() {
    gv::AudioSource* source = audioSource();
    if (!source) return;
    source->SetVolume(m_volume * m_manager->ChannelVolume(m_audioType) * m_manager->globalVolume());
}

}  // namespace Tarn::Audio
