#pragma once
// Turns the player's input and the controller's contact flags into the body's velocity: running with
// smoothed acceleration, a ground jump that stays available for a moment after leaving a surface, one
// air jump, variable jump height, wall slide, wall stick and three kinds of wall jump. It keeps the
// movement state and the facing, and announces every change to the presentation.
//
// Input arrives in the frame update (SetDirectionalInput, OnJumpInputDown/Up); the velocity rules run
// every physics step, after Controller2D has sensed the step's contacts.

#include "engine/Core/Component.h"
#include "engine/Core/ExecutionOrder.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Common/CallbackList.h"
#include "game/Player/Controller2D.h"
#include "game/Player/PlayerState.h"

namespace Tarn {

class Player : public gv::Component {
    GV_COMPONENT(Player)
public:
    // Upward speed (units per second) above which the state of a jump counts as a fall or landing.
    static constexpr float kGroundedVerticalSpeed = -0.1f;
    // Sideways speed a ground jump needs to play as a running jump (SecondJumping).
    static constexpr float kRunningGroundJumpSpeed = 0.5f;
    // Sideways speed an air jump needs to play as a running jump.
    static constexpr float kRunningAirJumpSpeed = 0.1f;

    float maxJumpVelocity = 20.5f;
    float minJumpVelocity = 15.0f;
    float moveVelocity = 6.0f;
    float accelerationTimeAirborne = 0.2f;  // seconds
    float accelerationTimeGrounded = 0.1f;  // seconds
    gv::Vec2 wallJumpClimb;                 // x away from the wall, y up
    gv::Vec2 wallJumpOff;
    gv::Vec2 wallLeap;
    float wallSlideVelocity = 3.0f;
    float wallStickTime = 0.25f;  // seconds
    float timeToWallUnstick = 0.0f;
    float velocityXSmoothing = 0.0f;
    bool secondJump = false;
    bool firstJump = false;
    float firstJumpDelay = 0.1f;  // seconds without contact the ground jump stays available
    gv::Vec2 directionalInput;
    bool wallSliding = false;
    bool fullControl = true;
    int wallDirX = 0;

    // (previous, next); fired on every change, and on every ground or air jump even without one.
    CallbackList<PlayerState, PlayerState> onStateChanged;
    CallbackList<int> onDirectionChanged;

    PlayerState state = PlayerState::Standing;
    int direction = 0;

    int ExecutionOrder() const override { return gv::ExecutionOrder::kPlayer; }
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;

    void SetDirectionalInput(gv::Vec2 input) { directionalInput = input; }
    void OnJumpInputDown();
    void OnJumpInputUp();
    void ChangeState(PlayerState next, bool forcibly = false);
    void ChangeDirection(int newDirection, bool forcibly = false);

    Controller2D* controller() const { return m_controller.Get(); }
    gv::Rigidbody2D* body() const { return m_body.Get(); }
    float firstJumpTime() const { return m_firstJumpTime; }

private:
    void UpdateJumpFlags(const CollisionInfo& contacts, gv::Vec2 velocity);
    float HorizontalSpeed(const CollisionInfo& contacts, float currentSpeed);
    float SmoothedSpeed(float currentSpeed, float smoothTimeSeconds);
    void HandleWallSliding(const CollisionInfo& contacts, gv::Vec2& velocity);
    void UpdateGroundState(const CollisionInfo& contacts, gv::Vec2 velocity);
    void UpdateFacing(const CollisionInfo& contacts);
    bool WallJump(CollisionInfo& contacts);
    gv::Vec2 WallJumpLaunch() const;

    gv::Ref<Controller2D> m_controller;
    gv::Ref<gv::Rigidbody2D> m_body;
    float m_firstJumpTime = 0.0f;
};

}  // namespace Tarn
