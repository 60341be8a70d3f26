/*
 * Draws the camera towards its target plus offset a share at a time, with a noise shake on top.
 * LateUpdate does this unless isLocked is set; ShowPoint and SetTargetWithAnimation set it so that
 * their tween alone moves the transform, and clear it in the sequence's last callback. observer
 * holds the current tween, and a new flight kills the old one before replacing it.
 */
#include "game/Camera/CameraFollow.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Math/Perlin.h"
#include "engine/Tween/Tweens.h"

namespace {
// The noise is centred on 0.5; the shake swings both ways around the followed point.
constexpr float kNoiseCentre = 0.5f;
// The two noise paths differ so that x and y do not shake in step.
constexpr float kNoiseSlowAxis = 0.5f;
}  // namespace

void CameraFollow::Reflect(gv::Reflector& r) {
    r.Field("target", target);
    r.Field("dump", dump);
    r.Field("offset", offset);
    r.Field("ShakeOnStart", ShakeOnStart);
    r.Field("amplitude", amplitude);
    r.Field("frequency", frequency);
}

void CameraFollow::Awake() {
    RegisterSceneInstance();
    // Until there is a target, the goal is the camera's own starting place plus offset.
    targetPosition = transform().position();
    if (ShakeOnStart) SetEndlessShaking(true);
}

gv::Transform* CameraFollow::Target() const {
    gv::GameObject* object = target.Get();
    // A target on its way out counts as none, so targetPosition keeps the last place it was seen.
    return object && !object->IsDestroying() ? &object->transform() : nullptr;
}

void CameraFollow::SetTarget(gv::Transform* next) {
    target = next ? &next->gameObject() : nullptr;
}

void CameraFollow::SetPosition(gv::Vec3 position) {
    transform().SetPosition(position);
}

void CameraFollow::LateUpdate() {
    // Read even while locked, so that following resumes from where the target is now.
    if (gv::Transform* followed = Target()) targetPosition = followed->position();
    if (isLocked) return;
    // The share of the remaining way covered this frame: dump 5 at 0.02 s gives 0.1. The upper
    // limit keeps a long frame from overshooting the goal.
    const float k = std::clamp(dump * gv::Time::DeltaTime(), 0.0f, 1.0f);
    const gv::Vec3 shake = ShakeOffset();
    const gv::Vec3 old = transform().position();
    const gv::Vec3 goal = targetPosition + offset;
    gv::Vec3 next;
    next.x = old.x + (goal.x - old.x) * k + shake.x * gv::Time::TimeScale();
    next.y = old.y + (goal.y - old.y) * k + shake.y * gv::Time::TimeScale();
    next.z = old.z + (goal.z - old.z) * k;
    // With the whole way in one frame the camera sits exactly on the goal (no rounding of old + diff).
    if (k >= 1.0f)
        next = {goal.x + shake.x * gv::Time::TimeScale(), goal.y + shake.y * gv::Time::TimeScale(), goal.z};
    transform().SetPosition(next);
}

gv::Vec3 CameraFollow::ShakeOffset() {
    // Also guards the division below: Shake(0) sets both times to 0 and leaves here.
    if (currentTime <= 0.0f) return {};
    if (!endlessShaking) currentTime -= gv::Time::DeltaTime();
    const float t = static_cast<float>(gv::Time::GameTime()) / frequency;
    const float nx = gv::Perlin::Noise(t * kNoiseSlowAxis, t);
    const float ny = gv::Perlin::Noise(t, t * kNoiseSlowAxis);
    // Below zero after the last frame of the shake: no overshoot to the other side.
    const float fade = std::max(currentTime, 0.0f) / shakingTime;
    // With amplitude 2, noise 0.75 and fade 0.5 the swing is 0.25 × 2 × 0.5 = 0.25.
    return {(nx - kNoiseCentre) * amplitude * fade, (ny - kNoiseCentre) * amplitude * fade, 0.0f};
}

void CameraFollow::Shake(float seconds) {
    // Both start equal so that the fade begins at 1; after 0.1 s of a 0.5 s shake it is 0.4 / 0.5
    // = 0.8.
    shakingTime = currentTime = seconds;
}

void CameraFollow::SetEndlessShaking(bool on) {
    endlessShaking = on;
    // While endless, currentTime stays at 1 and the fade stays full. Switching off sets it to 1
    // again, and the shake then dies away over one second.
    shakingTime = currentTime = 1.0f;
}

void CameraFollow::ShowPoint(gv::Vec3 position, float flySeconds, float staySeconds) {
    observer.Kill();
    isLocked = true;
    const gv::Vec3 back = targetPosition;
    observer = gv::Tweens::Sequence()
                   .Append(gv::Tweens::Move(transform(), position, flySeconds).SetEase(gv::Ease::InOutSine))
                   .AppendInterval(staySeconds)
                   .Append(gv::Tweens::Move(transform(), back, flySeconds).SetEase(gv::Ease::InOutSine))
                   .AppendCallback([this] { isLocked = false; })
                   .SetTarget(*this);
}

void CameraFollow::SetTargetWithAnimation(gv::Transform* next, float flySeconds) {
    SetTarget(next);
    if (!next) return;
    observer.Kill();
    isLocked = true;
    // The end point is fixed at the call; if the target moves during the flight, LateUpdate closes
    // the gap once the lock is off.
    observer = gv::Tweens::Sequence()
                   .Append(gv::Tweens::Move(transform(), next->position() + offset, flySeconds))
                   .AppendCallback([this] { isLocked = false; })
                   .SetTarget(*this);
}

void CameraFollow::ComeImmediately(float flySeconds) {
    observer.Kill();
    observer = gv::Tweens::Move(transform(), targetPosition, flySeconds).SetEase(gv::Ease::InOutSine);
}

void CameraFollow::Compete() {
    observer.Kill();
    // Ends the flight where it is: the lock is released by hand instead of by the sequence's last
    // callback, and LateUpdate carries on from the camera's present place.
    isLocked = false;
}
