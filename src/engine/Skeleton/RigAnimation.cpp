/*
 * Samples an animation's timelines at one moment and writes the results into a skeleton's bones
 * and slots. KeyBefore and Fraction locate the moment among the keys, and the two samplers blend
 * linearly between neighbours. Before a timeline's first key nothing is written, so the skeleton
 * keeps what the setup pose or an earlier track gave it.
 */
#include "engine/Skeleton/RigAnimation.h"

#include "engine/Skeleton/Skeleton.h"

namespace gv {

namespace {

// Index of the last key at or before `time`, or -1 when time is before the first key.
template <typename Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
    // The scan stops at the first later key, so keys must be in ascending time order. Of several
    // keys at one time the last is chosen.
    int found = -1;
    for (size_t i = 0; i < keys.size() && keys[i].timeSeconds <= time; ++i) found = static_cast<int>(i);
    return found;
}

// Keys at 1 s and 3 s give 0.25 at 1.5 s. A zero span gives 1, the later key's value, instead of
// dividing by zero.
template <typename Key>
float Fraction(const Key& a, const Key& b, float time) {
    float span = b.timeSeconds - a.timeSeconds;
    return span > 0.0f ? (time - a.timeSeconds) / span : 1.0f;
}

bool SampleFloat(const std::vector<FloatKey>& keys, float time, float& out) {
    int i = KeyBefore(keys, time);
    if (i < 0) return false;
    // Past the last key, or with a single key, the value is held.
    if (static_cast<size_t>(i) + 1 >= keys.size()) {
        out = keys[static_cast<size_t>(i)].value;
        return true;
    }
    const FloatKey& a = keys[static_cast<size_t>(i)];
    const FloatKey& b = keys[static_cast<size_t>(i) + 1];
    out = a.value + (b.value - a.value) * Fraction(a, b, time);
    return true;
}

bool SamplePair(const std::vector<PairKey>& keys, float time, float& x, float& y) {
    int i = KeyBefore(keys, time);
    if (i < 0) return false;
    const PairKey& a = keys[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) + 1 >= keys.size()) {
        x = a.x;
        y = a.y;
        return true;
    }
    const PairKey& b = keys[static_cast<size_t>(i) + 1];
    float t = Fraction(a, b, time);
    x = a.x + (b.x - a.x) * t;
    y = a.y + (b.y - a.y) * t;
    return true;
}

}  // namespace

void RigAnimation::Apply(Skeleton& skeleton, float timeSeconds) const {
    for (const BoneTimeline& timeline : bones) {
        Bone& bone = skeleton.Bones()[static_cast<size_t>(timeline.bone)];
        const BoneData& setup = bone.Data();
        float value = 0.0f;
        // Keys are relative to the setup pose: rotation and translation are added, scale is
        // multiplied. Assigning from the setup values keeps repeated calls from piling up.
        if (SampleFloat(timeline.rotate, timeSeconds, value)) bone.rotationDegrees = setup.rotationDegrees + value;
        float x = 0.0f, y = 0.0f;
        if (SamplePair(timeline.translate, timeSeconds, x, y)) {
            bone.x = setup.x + x;
            bone.y = setup.y + y;
        }
        if (SamplePair(timeline.scale, timeSeconds, x, y)) {
            bone.scaleX = setup.scaleX * x;
            bone.scaleY = setup.scaleY * y;
        }
    }
    for (const SlotTimeline& timeline : slots) {
        int i = KeyBefore(timeline.keys, timeSeconds);
        // Attachments cannot be blended, so each key's choice holds until the next key.
        if (i >= 0) skeleton.Slots()[static_cast<size_t>(timeline.slot)].attachment = timeline.keys[static_cast<size_t>(i)].attachment;
    }
}

}  // namespace gv
