#include "engine/Audio/AudioSource.h"

#include <algorithm>

#include "engine/Core/Transform.h"

namespace gv {

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", m_clip);
    r.Field("volume", m_volume);
    r.Field("pitch", m_pitch);
    r.Field("loop", m_loop);
    r.Field("mute", m_mute);
    r.Field("playOnAwake", m_playOnAwake);
    r.Field("spatial", m_spatial);
    if (r.IsReading()) m_volume = std::clamp(m_volume, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    AudioDevice& device = AudioDevice::Shared();
    device.SetPitch(m_voice, pitch);
    for (const OneShot& shot : m_oneShots) device.SetPitch(shot.voice, pitch);
}

void AudioSource::ApplyGain() {
    AudioDevice& device = AudioDevice::Shared();
    device.SetGain(m_voice, Gain(1.0f));
    for (const OneShot& shot : m_oneShots) device.SetGain(shot.voice, Gain(shot.volumeScale));
}

float AudioSource::PanAt(float x) {
    float offset = x - AudioDevice::Shared().listenerX();
    return std::clamp(offset / kFullPanDistance, -1.0f, 1.0f);
}

float AudioSource::Pan() const { return m_spatial ? PanAt(transform().position().x) : 0.0f; }

VoiceSettings AudioSource::Settings(float scale, bool loop) const {
    return VoiceSettings{Gain(scale), m_pitch, loop, Pan()};
}

void AudioSource::Play() {
    AudioDevice& device = AudioDevice::Shared();
    device.Stop(m_voice);
    m_voice = {};
    m_paused = false;
    if (!m_clip || !isActiveAndEnabled()) return;
    m_voice = device.Play(*m_clip, Settings(1.0f, m_loop));
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    StartOneShot(*clip, volumeScale, Pan());
}

void AudioSource::PlayOneShotAt(const AudioClip* clip, Vec3 position, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    StartOneShot(*clip, volumeScale, PanAt(position.x));
}

void AudioSource::StartOneShot(const AudioClip& clip, float volumeScale, float pan) {
    AudioDevice& device = AudioDevice::Shared();
    // A free slot, else the oldest one-off sound gives way.
    int slot = m_nextOneShot;
    for (int i = 0; i < kMaxOneShots; ++i) {
        if (device.State(m_oneShots[static_cast<size_t>(i)].voice) == VoiceState::Stopped) {
            slot = i;
            break;
        }
    }
    OneShot& shot = m_oneShots[static_cast<size_t>(slot)];
    device.Stop(shot.voice);
    shot.volumeScale = std::max(0.0f, volumeScale);
    VoiceSettings settings = Settings(shot.volumeScale, false);
    settings.pan = pan;
    shot.voice = device.Play(clip, settings);
    m_nextOneShot = (slot + 1) % kMaxOneShots;
}

void AudioSource::Stop() {
    AudioDevice& device = AudioDevice::Shared();
    device.Stop(m_voice);
    for (OneShot& shot : m_oneShots) device.Stop(shot.voice);
    m_paused = false;
}

void AudioSource::Pause() {
    AudioDevice& device = AudioDevice::Shared();
    device.Pause(m_voice);
    for (const OneShot& shot : m_oneShots) device.Pause(shot.voice);
    m_paused = true;
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    AudioDevice& device = AudioDevice::Shared();
    device.Resume(m_voice);
    for (const OneShot& shot : m_oneShots) device.Resume(shot.voice);
    m_paused = false;
}

bool AudioSource::isPlaying() const { return AudioDevice::Shared().State(m_voice) == VoiceState::Playing; }

int AudioSource::activeOneShotCount() const {
    const AudioDevice& device = AudioDevice::Shared();
    return static_cast<int>(std::count_if(m_oneShots.begin(), m_oneShots.end(), [&](const OneShot& shot) {
        return device.State(shot.voice) != VoiceState::Stopped;
    }));
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (!gameObject().IsDestroying()) {
        Stop();
        return;
    }
    // Going for good: the lasting sound ends with it, the one-off sounds are left to finish.
    AudioDevice::Shared().Stop(m_voice);
    m_voice = {};
    for (OneShot& shot : m_oneShots) shot.voice = {};
}

void AudioSource::LateUpdate() {
    if (!m_spatial) return;
    AudioDevice& device = AudioDevice::Shared();
    float pan = Pan();
    device.SetPan(m_voice, pan);
    for (const OneShot& shot : m_oneShots) device.SetPan(shot.voice, pan);
}

void AudioSource::OnDestroy() {
    AudioDevice::Shared().Stop(m_voice);
    m_voice = {};
}

}  // namespace gv
