/*
 * Turns each factory call into a filled-in node of the current TweenEngine and hands back a handle
 * made of the engine and the node's index. Transform tweens pass through TransformTween and value
 * tweens through ValueTween; both take their node from NewTween and finish its settings before the
 * handle leaves. No start value is read here, only the end value and a mask of the components it
 * was given for. The kill and query calls go straight to the engine, which holds the state they
 * share.
 */
#include "engine/Tween/Tweens.h"

#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Tween/TweenEngine.h"

namespace gv {

namespace {

// One bit for each slot of a TweenValue, in order. A number that fills just the first slot, such
// as a float, an int or an angle, uses kAxisX whatever it stands for.
constexpr uint8_t kAxisX = 1;
constexpr uint8_t kAxisY = 2;
constexpr uint8_t kAxisZ = 4;
constexpr uint8_t kAxesXYZ = kAxisX | kAxisY | kAxisZ;
constexpr uint8_t kAllComponents = 15;

// Answers the node for the caller to fill at once and gives its index through `index`, which is
// what the handle keeps. The false marks a plain tween; Sequence() passes true.
TweenNode& NewTween(TweenEngine& engine, uint32_t& index, float durationSeconds) {
    index = engine.CreateNode(false);
    TweenNode& node = engine.Node(index);
    // A negative duration becomes 0, and so does NaN, because it fails the comparison.
    node.durationSeconds = durationSeconds > 0.0f ? durationSeconds : 0.0f;
    return node;
}

// The node keeps a Ref to the transform's object and not the transform itself, so transform tweens
// are found by object when killed or queried.
Tween TransformTween(Transform& transform, TweenProperty property, Vec3 target, uint8_t mask, float durationSeconds) {
    TweenEngine& engine = TweenEngine::Current();
    uint32_t index;
    TweenNode& node = NewTween(engine, index, durationSeconds);
    node.property = property;
    node.componentMask = mask;
    node.endSetting = {{target.x, target.y, target.z, 0.0f}};
    node.hasTarget = true;
    node.target = Ref<GameObject>(&transform.gameObject());
    return Tween(engine, index);
}

// Leaves hasTarget alone: a value tween belongs to no object until SetTarget ties it to one.
Tween ValueTween(TweenValueType type, TweenValue target, uint8_t mask, float durationSeconds,
                 const std::function<void(TweenNode&)>& bind) {
    TweenEngine& engine = TweenEngine::Current();
    uint32_t index;
    TweenNode& node = NewTween(engine, index, durationSeconds);
    node.valueType = type;
    node.componentMask = mask;
    node.endSetting = target;
    // Runs before this function returns, so the callers' lambdas can capture their getter and
    // setter by reference and move them into the node.
    bind(node);
    return Tween(engine, index);
}

}  // namespace

Tween Tweens::Move(Transform& t, Vec3 target, float d) { return TransformTween(t, TweenProperty::Position, target, kAxesXYZ, d); }
// The mask is 1 | 2 = 3, so the z that the Vec2 gets on its way to a Vec3 is no destination.
Tween Tweens::Move(Transform& t, Vec2 target, float d) {
    return TransformTween(t, TweenProperty::Position, target, kAxisX | kAxisY, d);
}
// The zeros only fill the unused slots: MoveX to 5 stores {5, 0, 0, 0} with mask 1, and y and z
// stay out of the tween.
Tween Tweens::MoveX(Transform& t, float x, float d) { return TransformTween(t, TweenProperty::Position, {x, 0, 0}, kAxisX, d); }
Tween Tweens::MoveY(Transform& t, float y, float d) { return TransformTween(t, TweenProperty::Position, {0, y, 0}, kAxisY, d); }
Tween Tweens::MoveZ(Transform& t, float z, float d) { return TransformTween(t, TweenProperty::Position, {0, 0, z}, kAxisZ, d); }
Tween Tweens::MoveLocal(Transform& t, Vec3 target, float d) {
    return TransformTween(t, TweenProperty::LocalPosition, target, kAxesXYZ, d);
}
Tween Tweens::MoveLocal(Transform& t, Vec2 target, float d) {
    return TransformTween(t, TweenProperty::LocalPosition, target, kAxisX | kAxisY, d);
}
Tween Tweens::MoveLocalX(Transform& t, float x, float d) {
    return TransformTween(t, TweenProperty::LocalPosition, {x, 0, 0}, kAxisX, d);
}
Tween Tweens::MoveLocalY(Transform& t, float y, float d) {
    return TransformTween(t, TweenProperty::LocalPosition, {0, y, 0}, kAxisY, d);
}
Tween Tweens::MoveLocalZ(Transform& t, float z, float d) {
    return TransformTween(t, TweenProperty::LocalPosition, {0, 0, z}, kAxisZ, d);
}
Tween Tweens::Scale(Transform& t, Vec3 target, float d) { return TransformTween(t, TweenProperty::LocalScale, target, kAxesXYZ, d); }
Tween Tweens::Scale(Transform& t, float uniform, float d) {
    return TransformTween(t, TweenProperty::LocalScale, {uniform, uniform, uniform}, kAxesXYZ, d);
}
Tween Tweens::ScaleX(Transform& t, float x, float d) { return TransformTween(t, TweenProperty::LocalScale, {x, 0, 0}, kAxisX, d); }
Tween Tweens::ScaleY(Transform& t, float y, float d) { return TransformTween(t, TweenProperty::LocalScale, {0, y, 0}, kAxisY, d); }
// The angle sits in the first slot, so kAxisX here picks that slot and not an axis to turn about.
Tween Tweens::Rotate(Transform& t, float degrees, float d) {
    return TransformTween(t, TweenProperty::Rotation, {degrees, 0, 0}, kAxisX, d);
}
Tween Tweens::RotateLocal(Transform& t, float degrees, float d) {
    return TransformTween(t, TweenProperty::LocalRotation, {degrees, 0, 0}, kAxisX, d);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float target, float d) {
    return ValueTween(TweenValueType::Float, {{target, 0, 0, 0}}, kAxisX, d, [&](TweenNode& node) {
        node.getFloat = std::move(getter);
        node.setFloat = std::move(setter);
    });
}

// The target is stored as a float, which holds every whole number exactly up to 16,777,216 either
// side of zero.
Tween Tweens::ToInt(std::function<int()> getter, std::function<void(int)> setter, int target, float d) {
    return ValueTween(TweenValueType::Int, {{static_cast<float>(target), 0, 0, 0}}, kAxisX, d, [&](TweenNode& node) {
        node.getInt = std::move(getter);
        node.setInt = std::move(setter);
    });
}

Tween Tweens::ToVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 target, float d) {
    return ValueTween(TweenValueType::Vec2, {{target.x, target.y, 0, 0}}, kAxisX | kAxisY, d, [&](TweenNode& node) {
        node.getVec2 = std::move(getter);
        node.setVec2 = std::move(setter);
    });
}

Tween Tweens::ToVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 target, float d) {
    return ValueTween(TweenValueType::Vec3, {{target.x, target.y, target.z, 0}}, kAxesXYZ, d, [&](TweenNode& node) {
        node.getVec3 = std::move(getter);
        node.setVec3 = std::move(setter);
    });
}

// Uses all four slots (mask 15), so alpha moves to the target's alpha along with the colour.
Tween Tweens::ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color target, float d) {
    return ValueTween(TweenValueType::Color, {{target.r, target.g, target.b, target.a}}, kAllComponents, d,
                      [&](TweenNode& node) {
                          node.getColor = std::move(getter);
                          node.setColor = std::move(setter);
                      });
}

// The return type needs its gv:: because inside the class the plain name Sequence means this
// function.
gv::Sequence Tweens::Sequence() {
    TweenEngine& engine = TweenEngine::Current();
    return gv::Sequence(engine, engine.CreateNode(true));
}

// The interval has to be appended before the callback: with a delay of 2 the callback then lands
// at 2 seconds, the end of the sequence. Killing the returned sequence earlier calls it off.
gv::Sequence Tweens::DelayedCall(float delaySeconds, std::function<void()> callback, bool unscaledTime) {
    gv::Sequence sequence = Sequence();
    sequence.AppendInterval(delaySeconds).AppendCallback(std::move(callback)).SetUpdate(unscaledTime);
    return sequence;
}

int Tweens::Kill(const GameObject& target, bool complete) { return TweenEngine::Current().KillTarget(target.Id(), complete); }
// Goes by the object, so it also reaches value tweens tied to the same object with SetTarget.
int Tweens::Kill(const Transform& target, bool complete) { return Kill(target.gameObject(), complete); }
void Tweens::KillAll(bool complete) { TweenEngine::Current().KillAll(complete); }
bool Tweens::IsTweening(const GameObject& target) { return TweenEngine::Current().IsTweening(target.Id()); }
int Tweens::ActiveCount() { return TweenEngine::Current().ActiveCount(); }

}  // namespace gv
