#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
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

AudioSource::Placement AudioSource::PlaceAt(Vec3 position) {
    const Vec2 listener = AudioDevice::Shared().listenerPosition();
    const float dx = position.x - listener.x;
    const float dy = position.y - listener.y;
    const float outside = std::max({std::fabs(dx) - kHeardFullyWithin.x, std::fabs(dy) - kHeardFullyWithin.y, 0.0f});
    return Placement{std::clamp(dx / kFullPanDistance, -1.0f, 1.0f), std::clamp(1.0f - outside / kFadeDistance, 0.0f, 1.0f)};
}

AudioSource::Placement AudioSource::OwnPlacement() const {
    return m_spatial ? PlaceAt(transform().position()) : Placement{};
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyPlacement();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyPlacement();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    AudioDevice& device = AudioDevice::Shared();
    device.SetPitch(m_voice, pitch);
    for (const OneShot& shot : m_oneShots) device.SetPitch(shot.voice, pitch);
}

// Gains and pans of everything playing, from the volume and from where the source and each of its
// sounds are heard.
void AudioSource::ApplyPlacement() {
    AudioDevice& device = AudioDevice::Shared();
    device.SetGain(m_voice, Gain(1.0f, m_placement));
    device.SetPan(m_voice, m_placement.pan);
    for (const OneShot& shot : m_oneShots) {
        const Placement& placement = shot.placedApart ? shot.placement : m_placement;
        device.SetGain(shot.voice, Gain(shot.volumeScale, placement));
        device.SetPan(shot.voice, placement.pan);
    }
}

void AudioSource::Play() {
    AudioDevice& device = AudioDevice::Shared();
    device.Stop(m_voice);
    m_voice = {};
    m_paused = false;
    if (!m_clip || !isActiveAndEnabled()) return;
    m_placement = OwnPlacement();
    m_voice = device.Play(*m_clip, VoiceSettings{Gain(1.0f, m_placement), m_pitch, m_loop, m_placement.pan});
}

// A source whose object is being destroyed this frame may still start a one-off sound, which then
// rings out: a bomb removes itself in the moment it goes off, and its blast must still be heard.
bool AudioSource::CanStartOneShot() const { return isActiveAndEnabled() || (gameObject().IsDestroying() && m_wasEnabled); }

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !CanStartOneShot()) return;
    m_placement = OwnPlacement();
    StartOneShot(*clip, volumeScale, false, m_placement);
}

void AudioSource::PlayOneShotAt(const AudioClip* clip, Vec3 position, float volumeScale) {
    if (!clip || !CanStartOneShot()) return;
    StartOneShot(*clip, volumeScale, true, PlaceAt(position));
}

void AudioSource::StartOneShot(const AudioClip& clip, float volumeScale, bool placedApart, Placement placement) {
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
    shot.placedApart = placedApart;
    shot.placement = placement;
    shot.voice = device.Play(clip, VoiceSettings{Gain(shot.volumeScale, placement), m_pitch, false, placement.pan});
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
    m_wasEnabled = true;
    // Going for good: the lasting sound ends with it, the one-off sounds are left to finish.
    AudioDevice::Shared().Stop(m_voice);
    m_voice = {};
    for (OneShot& shot : m_oneShots) shot.voice = {};
}

// The source and the listener move: a spatial source follows both. A trap and a camera at rest
// (most sources, most frames) leave the mixer alone.
void AudioSource::LateUpdate() {
    if (!m_spatial) return;
    const Placement placement = OwnPlacement();
    if (placement.pan == m_placement.pan && placement.audibility == m_placement.audibility) return;
    m_placement = placement;
    ApplyPlacement();
}

void AudioSource::OnDestroy() {
    AudioDevice::Shared().Stop(m_voice);
    m_voice = {};
}

}  // namespace gv
