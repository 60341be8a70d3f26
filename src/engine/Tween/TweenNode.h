#pragma once
// The pooled record behind every tween and sequence. Game code never sees it: it holds handles
// (Tween, Sequence) that name a node by slot and generation, and read as dead once the node is
// retired.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"

namespace gv {

// Up to four animated components (x, y, z / r, g, b, a).
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

enum class TweenProperty : uint8_t {
    Custom,         // through the getter and setter below
    Position,       // world position of the target's transform
    LocalPosition,
    LocalScale,
    Rotation,       // world rotation about z in degrees
    LocalRotation,
};

enum class TweenValueType : uint8_t { Float, Int, Vec2, Vec3, Color };

inline constexpr uint32_t kNoTweenNode = 0xFFFFFFFFu;

struct SequenceChild {
    uint32_t node = kNoTweenNode;      // the nested tween or sequence, or none for a callback
    std::function<void()> callback;   // a callback placed on the timeline
    double startSeconds = 0.0;
    double lengthSeconds = 0.0;
    // Position in the child's own timeline when last driven, or kBefore while the sequence is
    // before the child's start.
    static constexpr double kBefore = -1.0;
    double lastPosition = kBefore;
};

struct TweenNode {
    uint32_t generation = 1;
    bool alive = false;
    bool isSequence = false;

    // Settings (fixed once the tween has started).
    float delaySeconds = 0.0f;
    float durationSeconds = 0.0f;  // of one loop
    int loops = 1;                 // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool unscaledTime = false;
    bool paused = false;
    bool hasTarget = false;
    Ref<GameObject> target;
    uint32_t parent = kNoTweenNode;  // the sequence that drives this node

    // What a value tween animates.
    TweenProperty property = TweenProperty::Custom;
    TweenValueType valueType = TweenValueType::Float;
    uint8_t componentMask = 0;  // bit i: component i is animated
    TweenValue endSetting;      // the target (or offset when relative) as given
    TweenValue startValue;
    TweenValue endValue;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    std::function<Vec2()> getVec2;
    std::function<void(Vec2)> setVec2;
    std::function<Vec3()> getVec3;
    std::function<void(Vec3)> setVec3;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;

    // Sequence content, kept sorted by start once the sequence starts.
    std::vector<SequenceChild> children;
    double lastAppendStartSeconds = 0.0;  // where Join places the next child
    double sequencePosition = 0.0;        // last position inside the loop (after yoyo mirroring)

    // Progress.
    float delayElapsedSeconds = 0.0f;
    double elapsedSeconds = 0.0;  // over all loops, delay excluded
    bool started = false;         // start values taken and OnStart raised
    bool fromApplied = false;     // From() has set the start and end values already
    bool complete = false;
    bool busy = false;            // inside its own update or callbacks
    bool pendingComplete = false; // asked to complete from inside its own callbacks
    bool targetLost = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool IsEndless() const { return loops < 0; }
    // Seconds of the whole timeline without the delay (infinite for endless loops).
    double TotalSeconds() const;
};

}  // namespace gv
