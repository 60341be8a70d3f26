#pragma once
// Where tweens are made. Every tween runs on the current TweenEngine, on game time unless
// SetUpdate(true) asks for real time, with the OutQuad ease unless another is set.
//
//     Tweens::MoveLocalY(door.transform(), restY + offset, duration).SetEase(Ease::OutCirc);
//     Tweens::Scale(dialog.transform(), Vec3::One(), 0.15f).SetEase(Ease::OutSine).SetUpdate(true);
//     Tweens::RotateLocal(fan.transform(), -359.0f, 2.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1);
//
// Transform tweens are tied to the transform's object and end quietly when it is destroyed. Value
// tweens read their start from the getter when they start; tie them to an object with SetTarget
// when the setter reaches into one. Rotations are plain degrees: a tween from 0 to 720 turns twice.

#include <functional>

#include "engine/Core/Transform.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"

namespace gv {

class GameObject;

class Tweens {
public:
    // World position: all three axes, x and y only (a Vec2 target leaves z, the drawing depth,
    // alone), or one axis.
    static Tween Move(Transform& transform, Vec3 target, float durationSeconds);
    static Tween Move(Transform& transform, Vec2 target, float durationSeconds);
    static Tween MoveX(Transform& transform, float x, float durationSeconds);
    static Tween MoveY(Transform& transform, float y, float durationSeconds);
    static Tween MoveZ(Transform& transform, float z, float durationSeconds);
    // Position relative to the parent.
    static Tween MoveLocal(Transform& transform, Vec3 target, float durationSeconds);
    static Tween MoveLocal(Transform& transform, Vec2 target, float durationSeconds);
    static Tween MoveLocalX(Transform& transform, float x, float durationSeconds);
    static Tween MoveLocalY(Transform& transform, float y, float durationSeconds);
    static Tween MoveLocalZ(Transform& transform, float z, float durationSeconds);
    // Local scale.
    static Tween Scale(Transform& transform, Vec3 target, float durationSeconds);
    static Tween Scale(Transform& transform, float uniform, float durationSeconds);
    static Tween ScaleX(Transform& transform, float x, float durationSeconds);
    static Tween ScaleY(Transform& transform, float y, float durationSeconds);
    // Rotation about z in degrees, world or local.
    static Tween Rotate(Transform& transform, float degrees, float durationSeconds);
    static Tween RotateLocal(Transform& transform, float degrees, float durationSeconds);

    // Any value through a getter and a setter. Int tweens animate in floats and hand the setter the
    // nearest integer (a coin counter counting up).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float target,
                    float durationSeconds);
    static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int target,
                       float durationSeconds);
    static Tween ToVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 target,
                        float durationSeconds);
    static Tween ToVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 target,
                        float durationSeconds);
    static Tween ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color target,
                         float durationSeconds);

    static gv::Sequence Sequence();
    // Calls `callback` after `delaySeconds` (game time unless unscaled).
    static gv::Sequence DelayedCall(float delaySeconds, std::function<void()> callback, bool unscaledTime = false);

    // Ends every top-level tween tied to the object; answers how many.
    static int Kill(const GameObject& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const GameObject& target);
    static int ActiveCount();
};

}  // namespace gv
