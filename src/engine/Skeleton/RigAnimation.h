#pragma once
// One keyframed animation of a rig (idle, run, jump...). Bone keys are offsets from the setup pose:
// rotation and translation are added to it, scale multiplies it. Values between keys are linear;
// before the first key a timeline leaves the bone at its setup pose, after the last it holds.

#include <string>
#include <vector>

namespace gv {

class Skeleton;

struct FloatKey {
    float timeSeconds = 0.0f;
    float value = 0.0f;
};

struct PairKey {
    float timeSeconds = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;    // degrees added to the setup rotation
    std::vector<PairKey> translate;  // added to the setup position
    std::vector<PairKey> scale;      // multiplies the setup scale
};

struct AttachmentKey {
    float timeSeconds = 0.0f;
    std::string attachment;  // empty hides the slot
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;  // switches, no blending
};

struct RigEvent {
    float timeSeconds = 0.0f;
    std::string name;
};

struct RigAnimation {
    std::string name;
    float durationSeconds = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<RigEvent> events;  // sorted by time

    // Poses the skeleton at `timeSeconds` of this animation (already wrapped or clamped by the caller).
    void Apply(Skeleton& skeleton, float timeSeconds) const;
};

}  // namespace gv
