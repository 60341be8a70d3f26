/*
 * Turns a time on a tween's timeline into values and callbacks. Goto takes an absolute time,
 * crosses the loop ends in between one by one and lets ApplyAt set the state inside the final
 * loop. For a value tween that means easing and Write; for a sequence it means driving each child,
 * which leads back into Goto for nested nodes. A false result travels up through all of these and
 * stops the move: the node has died in a callback or a target is lost, and the caller tells which
 * from alive and targetLost.
 */
#include "engine/Tween/TweenTimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Tween/TweenEngine.h"

namespace gv {

namespace {

// Frame times summed in floats rarely land exactly on a tween's end: a tween this close to its
// end counts as finished, instead of waiting one more frame for a sliver of time.
constexpr double kEndToleranceSeconds = 1e-5;

// Marks the node busy for the duration of a move, so that its settings and callbacks are not
// replaced while one of them runs.
class BusyScope {
public:
    // Remembers the earlier state, so an inner scope on the same node does not clear the mark of
    // an outer one. The destructor restores it on every early return of Goto.
    explicit BusyScope(TweenNode& node) : m_node(node), m_was(node.busy) { node.busy = true; }
    ~BusyScope() { m_node.busy = m_was; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenNode& m_node;
    bool m_was;
};

// Bits 0, 1 and 2 stand for x, y and z: mask 5 takes x and z from the value and leaves y as it is.
// Two tweens can therefore drive different axes of one transform.
Vec3 Masked(Vec3 current, const TweenValue& value, uint8_t mask) {
    return {(mask & 1) ? value.v[0] : current.x, (mask & 2) ? value.v[1] : current.y,
            (mask & 4) ? value.v[2] : current.z};
}

}  // namespace

// The zero duration test comes first, so an endless tween without a duration has a total of 0 and
// can finish.
double TweenNode::TotalSeconds() const {
    if (durationSeconds <= 0.0f) return 0.0;
    if (IsEndless()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(durationSeconds) * loops;
}

// The very end belongs to the last loop and not to one after it. With a duration of 2 and 3 loops,
// 3.9 gives 1, 4 gives 2, and 6 is held at 2.
int TweenTimeline::LoopIndex(const TweenNode& node, double elapsedSeconds) {
    if (node.durationSeconds <= 0.0f) return 0;
    double index = std::floor(elapsedSeconds / node.durationSeconds);
    if (!node.IsEndless() && index >= node.loops) return node.loops - 1;
    // Converting a double beyond the int range is undefined, so a long-running endless tween is
    // capped first.
    return index > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(index);
}

// The callback may kill its own tween, so callers must stop when this answers false. An empty
// callback is skipped.
bool TweenTimeline::Raise(TweenNode& node, const std::function<void()>& callback) {
    if (callback) callback();
    return node.alive;
}

// Transform properties use the object directly and therefore require hasTarget. A custom tween
// without a getter reads as 0.
bool TweenTimeline::Read(TweenNode& node, TweenValue& out) {
    GameObject* object = nullptr;
    if (node.hasTarget) {
        object = node.target.Get();
        if (!object || object->IsDestroying()) {
            node.targetLost = true;
            return false;
        }
    }
    out = {};
    auto fromVec3 = [&out](Vec3 v) { out.v[0] = v.x; out.v[1] = v.y; out.v[2] = v.z; };
    switch (node.property) {
        case TweenProperty::Position: fromVec3(object->transform().position()); return true;
        case TweenProperty::LocalPosition: fromVec3(object->transform().localPosition()); return true;
        case TweenProperty::LocalScale: fromVec3(object->transform().localScale()); return true;
        case TweenProperty::Rotation: out.v[0] = object->transform().rotation(); return true;
        case TweenProperty::LocalRotation: out.v[0] = object->transform().localRotation(); return true;
        case TweenProperty::Custom: break;
    }
    switch (node.valueType) {
        case TweenValueType::Float:
            if (node.getFloat) out.v[0] = node.getFloat();
            break;
        case TweenValueType::Int:
            if (node.getInt) out.v[0] = static_cast<float>(node.getInt());
            break;
        case TweenValueType::Vec2:
            if (node.getVec2) {
                Vec2 v = node.getVec2();
                out.v[0] = v.x;
                out.v[1] = v.y;
            }
            break;
        case TweenValueType::Vec3:
            if (node.getVec3) fromVec3(node.getVec3());
            break;
        case TweenValueType::Color:
            if (node.getColor) {
                Color c = node.getColor();
                out = {{c.r, c.g, c.b, c.a}};
            }
            break;
    }
    return true;
}

// Custom setters are user code and may kill the tween, hence the alive result at the end.
bool TweenTimeline::Write(TweenNode& node, const TweenValue& value) {
    GameObject* object = nullptr;
    if (node.hasTarget) {
        object = node.target.Get();
        if (!object || object->IsDestroying()) {
            node.targetLost = true;
            return false;
        }
    }
    const float* v = value.v;
    switch (node.property) {
        case TweenProperty::Position: {
            Transform& t = object->transform();
            t.SetPosition(Masked(t.position(), value, node.componentMask));
            return true;
        }
        case TweenProperty::LocalPosition: {
            Transform& t = object->transform();
            t.SetLocalPosition(Masked(t.localPosition(), value, node.componentMask));
            return true;
        }
        case TweenProperty::LocalScale: {
            Transform& t = object->transform();
            t.SetLocalScale(Masked(t.localScale(), value, node.componentMask));
            return true;
        }
        case TweenProperty::Rotation: object->transform().SetRotation(v[0]); return true;
        case TweenProperty::LocalRotation: object->transform().SetLocalRotation(v[0]); return true;
        case TweenProperty::Custom: break;
    }
    switch (node.valueType) {
        case TweenValueType::Float:
            if (node.setFloat) node.setFloat(v[0]);
            break;
        case TweenValueType::Int:
            // Rounds to the nearest whole number, so 9.6 gives 10; a plain cast would hold 9 until
            // the very end.
            if (node.setInt) node.setInt(static_cast<int>(std::lround(v[0])));
            break;
        case TweenValueType::Vec2:
            if (node.setVec2) node.setVec2({v[0], v[1]});
            break;
        case TweenValueType::Vec3:
            if (node.setVec3) node.setVec3({v[0], v[1], v[2]});
            break;
        case TweenValueType::Color:
            if (node.setColor) node.setColor({v[0], v[1], v[2], v[3]});
            break;
    }
    return node.alive;
}

bool TweenTimeline::EnsureStarted(TweenNode& node) {
    if (node.started) return true;
    // Set before the reads and OnStart below, so the start happens once even if either of them
    // fails.
    node.started = true;
    if (node.isSequence) {
        // A stable sort keeps pieces with equal start times in the order they were added.
        std::stable_sort(node.children.begin(), node.children.end(),
                         [](const SequenceChild& a, const SequenceChild& b) { return a.startSeconds < b.startSeconds; });
    } else if (!node.fromApplied) {
        // The start value is read on the first move and not at creation, so a tween placed after
        // another in a sequence begins where that one left the value.
        TweenValue current;
        if (!Read(node, current)) return false;
        node.startValue = current;
        node.endValue = current;
        for (int i = 0; i < 4; ++i) {
            if (!(node.componentMask & (1u << i))) continue;
            // With a current value of 5 and a setting of 2, the end is 7 when relative and 2
            // otherwise.
            node.endValue.v[i] = node.relative ? current.v[i] + node.endSetting.v[i] : node.endSetting.v[i];
        }
    }
    return Raise(node, node.onStart);
}

bool TweenTimeline::ApplyAt(TweenNode& node, int loop, double positionSeconds) {
    double duration = node.durationSeconds;
    bool mirrored = node.loopType == LoopType::Yoyo && (loop % 2) == 1;
    // Odd yoyo loops run backwards: with a duration of 2, 0.5 seconds into loop 1 is position 1.5.
    double position = mirrored ? duration - positionSeconds : positionSeconds;
    if (node.isSequence) return DriveChildren(node, position);

    // A tween without a duration is at its end at once, which also avoids dividing by zero.
    float progress = duration > 0.0 ? static_cast<float>(position / duration) : 1.0f;
    float eased = EvaluateEase(node.ease, progress);
    float loopsDone = node.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    TweenValue value = node.startValue;
    for (int i = 0; i < 4; ++i) {
        if (!(node.componentMask & (1u << i))) continue;
        float start = node.startValue.v[i];
        float end = node.endValue.v[i];
        float change = end - start;
        // The ends are written exactly, so a move lands on its target and not a rounding away.
        if (loopsDone == 0.0f && eased == 1.0f) {
            value.v[i] = end;
        } else if (loopsDone == 0.0f && eased == 0.0f) {
            value.v[i] = start;
        } else {
            // Incremental loops add the whole change for each loop already done: from 0 to 10,
            // halfway through loop 2, gives 0 + 20 + 5 = 25.
            value.v[i] = start + change * loopsDone + change * eased;
        }
    }
    return Write(node, value);
}

bool TweenTimeline::DriveChildren(TweenNode& sequence, double positionSeconds) {
    bool forward = positionSeconds >= sequence.sequencePosition;
    sequence.sequencePosition = positionSeconds;
    size_t count = sequence.children.size();
    for (size_t k = 0; k < count; ++k) {
        // Playing back visits the children from last to first, so where two of them drive the same
        // value the earlier one writes last.
        SequenceChild& child = sequence.children[forward ? k : count - 1 - k];
        if (!DriveChild(sequence, child, positionSeconds, forward)) return false;
    }
    return true;
}

bool TweenTimeline::DriveChild(TweenNode& sequence, SequenceChild& child, double positionSeconds, bool forward) {
    double local = positionSeconds - child.startSeconds;
    double previous = child.lastPosition;
    if (child.node == kNoTweenNode) {
        // A callback fires when the playhead reaches its time, either way: going forward at its time,
        // playing back (a yoyo loop) also at its time.
        bool reached = forward ? local >= 0.0 : local > 0.0;
        bool wasReached = previous != SequenceChild::kBefore;
        if (reached == wasReached) return true;
        child.lastPosition = reached ? 0.0 : SequenceChild::kBefore;
        return Raise(sequence, child.callback);
    }
    // Holds the child's time within its own length. For a start of 1.5 and a length of 4, position
    // 1 gives kBefore, 3 gives 1.5 and 10 gives 4.
    double next = local < 0.0 ? SequenceChild::kBefore : std::min(local, child.lengthSeconds);
    // A finished child stays at its length and is not driven again, so it does not overwrite a
    // later child that animates the same value.
    if (next == previous) return true;
    child.lastPosition = next;
    TweenNode& nested = m_engine.Node(child.node);
    if (next == SequenceChild::kBefore) {
        if (!nested.started) return true;
        // Goto would write the end value here, because ApplyAt treats a zero duration as full
        // progress. The start value has to be written directly.
        if (!nested.isSequence && nested.durationSeconds <= 0.0f) {
            nested.elapsedSeconds = 0.0;
            nested.complete = false;
            return Write(nested, nested.startValue) && sequence.alive;
        }
        next = 0.0;
    }
    bool ok = Goto(nested, next);
    // One lost target inside a sequence marks the whole sequence, which the engine then retires
    // without OnKill.
    if (!ok && nested.targetLost) sequence.targetLost = true;
    // A nested callback may have killed the sequence itself, even though the child's move
    // succeeded.
    return ok && sequence.alive;
}

// Puts values back without raising tween callbacks. The node stays started, so the next loop
// replays from the start values taken the first time.
void TweenTimeline::RewindQuietly(TweenNode& node) {
    node.elapsedSeconds = 0.0;
    node.complete = false;
    if (!node.started) return;
    if (!node.isSequence) {
        Write(node, node.startValue);
        return;
    }
    // Goes backwards so that, where children share a value, the start value of the earliest one
    // stands.
    for (size_t k = node.children.size(); k-- > 0;) {
        SequenceChild& child = node.children[k];
        if (child.lastPosition == SequenceChild::kBefore) continue;
        // Makes DriveChild treat the child as not yet reached, so callback entries can fire again.
        child.lastPosition = SequenceChild::kBefore;
        if (child.node != kNoTweenNode) RewindQuietly(m_engine.Node(child.node));
    }
    // From 0, the next DriveChildren call is a forward one.
    node.sequencePosition = 0.0;
}

void TweenTimeline::BeginLoop(TweenNode& node) {
    // A restarting sequence puts its children back before it plays them again, so callbacks at the
    // start fire on every loop. Yoyo sequences play back through their children instead.
    if (node.isSequence && node.loopType != LoopType::Yoyo) RewindQuietly(node);
}

// Expects seconds over all loops without the delay; negative times count as 0. Moving backwards is
// allowed, which is how a yoyo sequence plays its nested tweens back.
bool TweenTimeline::Goto(TweenNode& node, double elapsedSeconds) {
    BusyScope busy(node);
    if (!EnsureStarted(node)) return false;
    double total = node.TotalSeconds();
    double target = std::max(0.0, elapsedSeconds);
    if (!node.IsEndless() || node.durationSeconds <= 0.0f) {
        // Overshoot and near misses both land on the end: with a total of 2, both 2.3 and 1.999995
        // become 2.
        if (target >= total - kEndToleranceSeconds) target = total;
    }
    double previous = node.elapsedSeconds;
    int loop = LoopIndex(node, previous);
    int targetLoop = LoopIndex(node, target);
    double duration = node.durationSeconds;

    // A long step still finishes every loop it crosses. With a duration of 1 and 5 loops, going
    // from 0.9 to 2.3 applies the ends of loops 0 and 1, raises OnStepComplete twice and ends 0.3
    // into loop 2.
    while (loop < targetLoop) {  // forward over loop ends
        if (!ApplyAt(node, loop, duration)) return false;
        // Updated before the callback, so Elapsed read from inside it gives the loop boundary.
        node.elapsedSeconds = (loop + 1) * duration;
        if (!Raise(node, node.onStepComplete)) return false;
        ++loop;
        BeginLoop(node);
    }
    while (loop > targetLoop) {  // backward over loop starts (a parent yoyo playing back)
        if (!ApplyAt(node, loop, 0.0)) return false;
        node.elapsedSeconds = loop * duration;
        if (!Raise(node, node.onStepComplete)) return false;
        --loop;
    }
    node.elapsedSeconds = target;
    if (!ApplyAt(node, targetLoop, target - targetLoop * duration)) return false;
    if (!Raise(node, node.onUpdate)) return false;

    bool atEnd = !node.IsEndless() || node.durationSeconds <= 0.0f ? target >= total : false;
    if (!atEnd) {
        // Moving back from the end clears the mark, so reaching the end again raises the
        // completion callbacks again.
        node.complete = false;
        return true;
    }
    // Being driven to the end once more raises neither of the callbacks below a second time.
    if (node.complete) return true;
    node.complete = true;
    // LoopIndex keeps the end inside the last loop, so the forward loop above does not report it.
    // Of 3 loops, two are reported there and the third here.
    if (!Raise(node, node.onStepComplete)) return false;
    return Raise(node, node.onComplete);
}

}  // namespace gv
