#pragma once
// A sound player on a game object: one clip of its own (music, a hum, a slide) with volume, pitch,
// loop and mute, and any number of overlapping one-off sounds on top (steps, shots, clicks).
//
// Play restarts its own clip; PlayOneShot layers a clip at volume × volumeScale and leaves the rest
// playing. Stop and Pause act on everything the source plays; isPlaying answers for its own clip
// only (false while paused). Volume and pitch changes reach sounds already playing. Disabling the
// source stops it. Destroying it stops its own clip, but one-off sounds ring out: an explosion
// outlives its bomb, a death cry its character. A spatial source pans by its x offset from the
// listener.

#include <array>

#include "engine/Audio/AudioClipField.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Component.h"
#include "engine/Math/Vec3.h"

namespace gv {

class AudioSource final : public Component {
    GV_COMPONENT(AudioSource)
public:
    // One-off sounds a single source keeps track of at once; a further one replaces the oldest.
    static constexpr int kMaxOneShots = 8;
    // A spatial source this far (world units) to the side of the listener is panned fully.
    static constexpr float kFullPanDistance = 12.0f;

    const AudioClip* clip() const { return m_clip; }
    void SetClip(const AudioClip* clip) { m_clip = clip; }
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    bool spatial() const { return m_spatial; }
    void SetSpatial(bool spatial) { m_spatial = spatial; }

    void Play();
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // A one-off sound panned as if it sounded at `position`, wherever the source is (a pick-up
    // that is gone the moment it is touched, heard through a source that stays).
    void PlayOneShotAt(const AudioClip* clip, Vec3 position, float volumeScale = 1.0f);
    // How far to the right (1) or left (-1) a sound at world x is heard from the listener.
    static float PanAt(float x);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    // One-off sounds still sounding (playing or paused).
    int activeOneShotCount() const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceHandle voice;
        float volumeScale = 1.0f;
    };

    float Gain(float scale) const { return m_mute ? 0.0f : m_volume * scale; }
    float Pan() const;
    void ApplyGain();
    VoiceSettings Settings(float scale, bool loop) const;
    void StartOneShot(const AudioClip& clip, float volumeScale, float pan);

    const AudioClip* m_clip = nullptr;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    bool m_spatial = false;

    VoiceHandle m_voice;
    std::array<OneShot, kMaxOneShots> m_oneShots{};
    int m_nextOneShot = 0;
    bool m_paused = false;
};

}  // namespace gv
