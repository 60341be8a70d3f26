#pragma once
// A sound player on a game object: one clip of its own (music, a hum, a slide) with volume, pitch,
// loop and mute, and any number of overlapping one-off sounds on top (steps, shots, clicks).
//
// Play restarts its own clip; PlayOneShot layers a clip at volume × volumeScale and leaves the rest
// playing. Stop and Pause act on everything the source plays; isPlaying answers for its own clip
// only (false while paused). Volume and pitch changes reach sounds already playing. Disabling the
// source stops it. Destroying it stops its own clip, but one-off sounds ring out: an explosion
// outlives its bomb, a death cry its character; one-off sounds asked for in the frame of its
// destruction still start. A spatial source pans by its x offset from the
// listener, and fades once it is off the screen around the listener.

#include <array>

#include "engine/Audio/AudioClipField.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Component.h"
#include "engine/Core/ExecutionOrder.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"

namespace gv {

class AudioSource final : public Component {
    GV_COMPONENT(AudioSource)
public:
    // One-off sounds a single source keeps track of at once; a further one replaces the oldest.
    static constexpr int kMaxOneShots = 8;
    // A spatial source this far (world units) to the side of the listener is panned fully: the
    // half width of the level camera's view.
    static constexpr float kFullPanDistance = 12.0f;
    // Within this much of the listener (half the view's width and height) a spatial source plays
    // at its full volume; further out it fades, to silence kFadeDistance beyond.
    static constexpr Vec2 kHeardFullyWithin{12.0f, 7.0f};
    static constexpr float kFadeDistance = 6.0f;

    // Where a sound at a place in the world is heard from: its pan (-1 left .. 1 right) and the
    // share of its volume left by its distance off the screen.
    struct Placement {
        float pan = 0.0f;
        float audibility = 1.0f;
    };
    static Placement PlaceAt(Vec3 position);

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
    // A one-off sound placed as if it sounded at `position`, wherever the source is (a pick-up
    // that is gone the moment it is touched, heard through a source that stays).
    void PlayOneShotAt(const AudioClip* clip, Vec3 position, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    // One-off sounds still sounding (playing or paused).
    int activeOneShotCount() const;

    int ExecutionOrder() const override { return ExecutionOrder::kAudioSource; }
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceHandle voice;
        float volumeScale = 1.0f;
        // Placed once where it was played (PlayOneShotAt), or following the source.
        bool placedApart = false;
        Placement placement;
    };

    Placement OwnPlacement() const;
    float Gain(float scale, const Placement& placement) const {
        return m_mute ? 0.0f : m_volume * scale * placement.audibility;
    }
    void ApplyPlacement();
    void StartOneShot(const AudioClip& clip, float volumeScale, bool placedApart, Placement placement);
    bool CanStartOneShot() const;

    const AudioClip* m_clip = nullptr;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    bool m_spatial = false;

    VoiceHandle m_voice;
    Placement m_placement;  // of the source itself, as last placed
    std::array<OneShot, kMaxOneShots> m_oneShots{};
    int m_nextOneShot = 0;
    bool m_paused = false;
    bool m_wasEnabled = false;  // it played until its object was destroyed this frame
};

}  // namespace gv
