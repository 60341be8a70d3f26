#pragma once
// Keyframed clips of a transform (local position, rotation, scale), played by name: small set-piece
// motions such as a lever throw or a sign swinging. Characters use the skeleton runtime instead.
//
// A playing clip advances with game time in Update; a clip can also be driven by hand (set its
// normalised time, then Sample) to play it on real time while the game is paused.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Vec3.h"

namespace gv {

struct AnimationKey {
    float time = 0.0f;  // seconds from the clip's start
    Vec3 localPosition{};
    float localRotation = 0.0f;  // degrees
    Vec3 localScale = Vec3::One();
    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("localPosition", localPosition);
        r.Field("localRotation", localRotation);
        r.Field("localScale", localScale);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationKey> keys;  // in time order
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("length", length);
        r.Field("loop", loop);
        r.Field("keys", keys);
    }
};

class Animation : public Component {
    GV_COMPONENT(Animation)

public:
    void Reflect(Reflector& r) override { r.Field("clips", m_clips); }
    void Update() override;

    void AddClip(AnimationClip clip) { m_clips.push_back(std::move(clip)); }
    const AnimationClip* FindClip(std::string_view name) const;
    // Starts the clip from its beginning, advancing with game time; false for an unknown name.
    bool Play(std::string_view clipName);
    void Stop();
    bool IsPlaying() const { return m_playing != nullptr && m_advancesWithTime; }
    const AnimationClip* current() const { return m_playing; }

    // Driving a clip by hand: the clip becomes current but Update leaves it alone.
    bool Select(std::string_view clipName);
    float normalizedTime() const { return m_normalizedTime; }
    void SetNormalizedTime(float t) { m_normalizedTime = t; }
    // Applies the current clip at the current normalised time to the transform.
    void Sample();

private:
    std::vector<AnimationClip> m_clips;
    const AnimationClip* m_playing = nullptr;
    float m_normalizedTime = 0.0f;
    bool m_advancesWithTime = false;
};

}  // namespace gv
