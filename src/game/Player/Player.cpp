/*
 * Steps the character's velocity in physics time and answers jump presses between the steps.
 * FixedUpdate reads the body's velocity once, passes that copy through the horizontal and wall
 * rules, writes it back once, and then derives state and facing from the result. The jump handlers
 * write to the body directly, so the next step starts from the launch speed they set. Both paths
 * share the jump flags, the stick input and the controller's contacts, and report through
 * ChangeState and ChangeDirection.
 */
#include "game/Player/Player.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "game/Common/GVDebug.h"

namespace Tarn {

void Player::Reflect(gv::Reflector& r) {
    r.Field("maxJumpVelocity", maxJumpVelocity);
    r.Field("minJumpVelocity", minJumpVelocity);
    r.Field("moveVelocity", moveVelocity);
    r.Field("accelerationTimeAirborne", accelerationTimeAirborne);
    r.Field("accelerationTimeGrounded", accelerationTimeGrounded);
    r.Field("wallJumpClimb", wallJumpClimb);
    r.Field("wallJumpOff", wallJumpOff);
    r.Field("wallLeap", wallLeap);
    r.Field("wallSlideVelocity", wallSlideVelocity);
    r.Field("wallStickTime", wallStickTime);
    r.Field("firstJumpDelay", firstJumpDelay);
    r.Field("fullControl", fullControl);
}

// A missing component is only logged here; the step and the jump handlers check their references
// again and do nothing without them.
void Player::Awake() {
    m_controller = gameObject().GetComponent<Controller2D>();
    m_body = gameObject().GetComponent<gv::Rigidbody2D>();
    if (!m_controller || !m_body) {
        GVDebug::LogError(*this, "needs a Controller2D and a Rigidbody2D on '" + gameObject().name() + "'");
    }
}

// The order matters: the wall slide may override the horizontal speed just chosen, and the ground
// state must judge the velocity after the slide has capped it.
void Player::FixedUpdate() {
    Controller2D* controller = m_controller.Get();
    gv::Rigidbody2D* body = m_body.Get();
    if (!controller || !body) return;
    const CollisionInfo& contacts = controller->collisions;
    gv::Vec2 velocity = body->velocity();
    UpdateJumpFlags(contacts, velocity);
    velocity.x = HorizontalSpeed(contacts, velocity.x);
    if (fullControl) HandleWallSliding(contacts, velocity);
    body->SetVelocity(velocity);
    UpdateGroundState(contacts, velocity);
    UpdateFacing(contacts);
}

void Player::UpdateJumpFlags(const CollisionInfo& contacts, gv::Vec2 velocity) {
    if (contacts.below || contacts.left || contacts.right) {
        // Still rising after a jump: the ground jump stays spent while a contact flag is set.
        if (velocity.y <= 0.0f) firstJump = false;
        secondJump = false;
        m_firstJumpTime = 0.0f;
        return;
    }
    m_firstJumpTime += gv::Time::FixedDeltaTime();
    if (m_firstJumpTime > firstJumpDelay) firstJump = true;
}

// Walls are tested before the ground, so a character standing against a wall gets the zero
// smoothing time, not the grounded one.
float Player::HorizontalSpeed(const CollisionInfo& contacts, float currentSpeed) {
    if (contacts.left || contacts.right) return SmoothedSpeed(currentSpeed, 0.0f);
    if (contacts.below) return SmoothedSpeed(currentSpeed, accelerationTimeGrounded);
    // Releasing the stick in the air keeps the momentum.
    if (directionalInput.x != 0.0f) return SmoothedSpeed(currentSpeed, accelerationTimeAirborne);
    return currentSpeed;
}

// velocityXSmoothing carries the damping from one step to the next, which is why the wall stick
// clears it along with the speed.
float Player::SmoothedSpeed(float currentSpeed, float smoothTimeSeconds) {
    const float target = directionalInput.x * moveVelocity;
    return gv::Mathf::SmoothDamp(currentSpeed, target, velocityXSmoothing, smoothTimeSeconds, gv::Mathf::Infinity,
                                 gv::Time::FixedDeltaTime());
}

// Works only on the way down, off the ground and beside a wall. The fall is capped: with a
// wallSlideVelocity of 3, a speed of -8 becomes -3 while -2 stays.
void Player::HandleWallSliding(const CollisionInfo& contacts, gv::Vec2& velocity) {
    wallSliding = false;
    wallDirX = contacts.left ? -1 : 1;
    if (!(contacts.left || contacts.right) || contacts.below || !(velocity.y < 0.0f)) return;
    wallSliding = true;
    if (velocity.y < -wallSlideVelocity) velocity.y = -wallSlideVelocity;
    // While time remains, the character is held to the wall so that the player can aim a leap
    // before coming off. The timer starts at zero, so the very first slide step takes the other
    // branch and merely fills it.
    if (timeToWallUnstick > 0.0f) {
        velocityXSmoothing = 0.0f;
        velocity.x = 0.0f;
        const bool pushingAway = directionalInput.x != 0.0f && directionalInput.x != static_cast<float>(wallDirX);
        if (pushingAway) {
            timeToWallUnstick -= gv::Time::FixedDeltaTime();
        } else {
            timeToWallUnstick = wallStickTime;
        }
    } else {
        // The stick has run out: the speed chosen above stands and the character comes off the wall.
        timeToWallUnstick = wallStickTime;
    }
    if (state != PlayerState::Sliding) ChangeState(PlayerState::Sliding);
}

// Rising in the air matches neither branch, so a jump state lasts until the fall begins. Side
// contacts are excluded from falling because Sliding, set earlier in the same step, would
// otherwise be overwritten.
void Player::UpdateGroundState(const CollisionInfo& contacts, gv::Vec2 velocity) {
    if (contacts.below && velocity.y > kGroundedVerticalSpeed) {
        ChangeState(directionalInput.x != 0.0f ? PlayerState::Running : PlayerState::Standing);
    } else if (velocity.y < kGroundedVerticalSpeed && !contacts.left && !contacts.right) {
        ChangeState(PlayerState::Falling);
    }
}

// A faceDir of 0 gives no side and leaves the facing as it is.
void Player::UpdateFacing(const CollisionInfo& contacts) {
    if (contacts.faceDir != 0 && contacts.faceDir != direction) ChangeDirection(contacts.faceDir);
}

// One press yields at most one jump, tried in the order wall, ground, air. The ground jump asks
// only for an unspent firstJump, not for contact, which gives the short grace after leaving a
// ledge.
void Player::OnJumpInputDown() {
    Controller2D* controller = m_controller.Get();
    gv::Rigidbody2D* body = m_body.Get();
    if (!controller || !body) return;
    CollisionInfo& contacts = controller->collisions;
    if (fullControl && !contacts.below && (contacts.left || contacts.right)) {
        WallJump(contacts);
        return;
    }
    gv::Vec2 velocity = body->velocity();
    if (!firstJump) {
        firstJump = true;
        velocity.y = maxJumpVelocity;
        body->SetVelocity(velocity);
        // Forced, so that listeners hear the jump even when the state is already the same, as with
        // an air jump following a ground jump. At a sideways speed of 0.3 a ground jump plays as
        // Jumping, an air jump as SecondJumping.
        ChangeState(std::fabs(velocity.x) > kRunningGroundJumpSpeed ? PlayerState::SecondJumping : PlayerState::Jumping,
                    true);
        return;
    }
    if (!secondJump && !contacts.below && !contacts.left && !contacts.right) {
        velocity.y = maxJumpVelocity;
        body->SetVelocity(velocity);
        secondJump = true;
        ChangeState(std::fabs(velocity.x) > kRunningAirJumpSpeed ? PlayerState::SecondJumping : PlayerState::Jumping,
                    true);
    }
}

// Reads wallDirX, so WallJump must set it first.
gv::Vec2 Player::WallJumpLaunch() const {
    if (directionalInput.x == static_cast<float>(wallDirX)) return wallJumpClimb;  // pushing into the wall
    if (directionalInput.x == 0.0f) return wallJumpOff;
    return wallLeap;
}

// The caller has already checked the body and that a side contact exists.
bool Player::WallJump(CollisionInfo& contacts) {
    // The side of the wall as the last step's contacts tell it (what the wall slide of that step set).
    wallDirX = contacts.left ? -1 : 1;
    const gv::Vec2 launch = WallJumpLaunch();
    // Launch x is measured away from the wall: a launch of (8, 16) gives (8, 16) off a left wall
    // and (-8, 16) off a right one.
    m_body->SetVelocity({-static_cast<float>(wallDirX) * launch.x, launch.y});
    const int oldFaceDir = contacts.faceDir;
    // Turned in the controller's own contacts too, since UpdateFacing compares the facing with
    // them.
    contacts.faceDir = -oldFaceDir;
    if (oldFaceDir != 0 && direction != contacts.faceDir) ChangeDirection(contacts.faceDir);
    if (state != PlayerState::WallJumping) ChangeState(PlayerState::WallJumping);
    return true;
}

// Cuts a rise short: at the default 15, a speed of 20.5 drops to 15, while a slower rise or a fall
// is untouched.
void Player::OnJumpInputUp() {
    gv::Rigidbody2D* body = m_body.Get();
    if (!body) return;
    gv::Vec2 velocity = body->velocity();
    if (velocity.y > minJumpVelocity) {
        velocity.y = minJumpVelocity;
        body->SetVelocity(velocity);
    }
}

// The new state is stored before the callbacks run, so a listener that reads it sees the state it
// is told about.
void Player::ChangeState(PlayerState next, bool forcibly) {
    if (next == state && !forcibly) return;
    const PlayerState previous = state;
    state = next;
    onStateChanged.Invoke(previous, next);
}

// Zero is refused even when forced, so listeners are not handed a facing without a side.
void Player::ChangeDirection(int newDirection, bool forcibly) {
    if (newDirection == 0) return;
    if (newDirection == direction && !forcibly) return;
    direction = newDirection;
    onDirectionChanged.Invoke(direction);
}

}  // namespace Tarn
