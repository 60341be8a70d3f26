#pragma once
// The level's view trails its target (normally the character) with exponential smoothing, shakes
// when explosions ask, and can fly to a point and back for scripted moments. It works late in the
// frame, after everything has moved; CameraBounds on the same object then keeps it inside the level.
// One per scene: it makes itself the scene instance when created.

#include "engine/Core/Ref.h"
#include "engine/Math/Vec3.h"
#include "engine/Tween/TweenHandle.h"
#include "game/Singletons/SceneSingleton.h"

namespace gv {
class Transform;
}

class CameraFollow : public SceneSingleton<CameraFollow> {
    GV_COMPONENT(CameraFollow)
public:
    static constexpr float kDefaultAmplitude = 0.5f;  // shake strength, world units
    static constexpr float kDefaultFrequency = 0.5f;  // shake time scale: larger shakes slower
    static constexpr float kDefaultDumpPerSecond = 5.0f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;

    gv::Transform* Target() const;
    void SetTarget(gv::Transform* next);
    // Jumps there at once (a level or menu starting).
    void SetPosition(gv::Vec3 position);

    // Shakes for `seconds`, fading linearly to nothing.
    void Shake(float seconds);
    // Shakes at constant strength until switched off.
    void SetEndlessShaking(bool on);

    // Flies to `position`, stays, flies back to where the target was at the call, then follows again.
    void ShowPoint(gv::Vec3 position, float flySeconds, float staySeconds);
    // Follows `next` from now on, after flying to it.
    void SetTargetWithAnimation(gv::Transform* next, float flySeconds);
    // Ends the scripted move and flies to the last known target position; the lock stays as it is.
    void ComeImmediately(float flySeconds);
    // Ends the scripted move and follows again.
    void Compete();

    // The shake offset of this frame (and it runs the shake down): used by the following.
    gv::Vec3 ShakeOffset();

    bool IsLocked() const { return isLocked; }
    float remainingShakeSeconds() const { return currentTime; }

    // Follows its object; none when the target is gone.
    gv::Ref<gv::GameObject> target;
    gv::Vec3 targetPosition;
    float dump = kDefaultDumpPerSecond;  // smoothing rate per second
    gv::Vec3 offset;
    float amplitude = kDefaultAmplitude;
    float frequency = kDefaultFrequency;
    bool ShakeOnStart = false;

private:
    float shakingTime = 0.0f;  // seconds
    float currentTime = 0.0f;  // seconds left
    bool isLocked = false;
    bool endlessShaking = false;
    gv::TweenHandle observer;
};
