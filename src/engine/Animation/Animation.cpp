/*
 * Plays keyframed clips by moving a normalised time from 0 to 1 and writing the blended pose to
 * the object's transform. Play and Select both restart a clip, but only Play lets Update advance
 * it; after Select the caller sets the time and calls Sample.
 */
#include "engine/Animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace gv {

// With duplicate names the first clip added wins. The pointer leads into the clip list, so it
// holds only while that list is unchanged.
const AnimationClip* Animation::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : m_clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool Animation::Select(std::string_view clipName) {
    const AnimationClip* clip = FindClip(clipName);
    if (!clip) return false;
    m_playing = clip;
    m_normalizedTime = 0.0f;
    m_advancesWithTime = false;
    return true;
}

bool Animation::Play(std::string_view clipName) {
    if (!Select(clipName)) return false;
    m_advancesWithTime = true;
    Sample();
    return true;
}

void Animation::Stop() {
    m_playing = nullptr;
    m_advancesWithTime = false;
}

void Animation::Update() {
    if (!m_playing || !m_advancesWithTime) return;
    // The floor keeps a zero-length clip from dividing by zero.
    float length = std::max(m_playing->length, 1e-4f);
    m_normalizedTime += Time::DeltaTime() / length;
    if (m_normalizedTime >= 1.0f) {
        if (m_playing->loop) {
            // Keeps the overshoot, so 1.25 becomes 0.25 and the loop stays in step.
            m_normalizedTime -= std::floor(m_normalizedTime);
        } else {
            // The end pose is applied before Stop, which clears the clip Sample needs.
            m_normalizedTime = 1.0f;
            Sample();
            Stop();
            return;
        }
    }
    Sample();
}

void Animation::Sample() {
    if (!m_playing || m_playing->keys.empty()) return;
    const auto& keys = m_playing->keys;
    float time = std::clamp(m_normalizedTime, 0.0f, 1.0f) * m_playing->length;
    // The pair of keys around the time; before the first or after the last key the end key holds.
    size_t next = 0;
    while (next < keys.size() && keys[next].time < time) ++next;
    const AnimationKey& b = keys[std::min(next, keys.size() - 1)];
    const AnimationKey& a = keys[next == 0 ? 0 : next - 1];
    float span = b.time - a.time;
    // Outside the keys both ends are the same key, so the span is 0 and t = 1 takes it whole.
    float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    Transform& target = transform();
    target.SetLocalPosition(Vec3::Lerp(a.localPosition, b.localPosition, t));
    target.SetLocalRotation(a.localRotation + (b.localRotation - a.localRotation) * t);
    target.SetLocalScale(Vec3::Lerp(a.localScale, b.localScale, t));
}

}  // namespace gv
