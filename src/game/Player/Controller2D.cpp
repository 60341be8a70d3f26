/*
 * Casts short rays from just inside a box collider and turns the hits into side flags and a
 * heading. Awake fixes the ray counts and spacing from the box size. Each physics step then clears
 * the flags, recomputes the ray origins, probes one upright side and either the top or the bottom,
 * and updates the heading last, so the sideways probes use the heading left by the step before.
 */
#include "game/Player/Controller2D.h"

#include <cmath>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/Common/GVDebug.h"

namespace {

// Fewer rays than this on a side leave no spacing between them.
constexpr int kMinRaysPerSide = 2;

}  // namespace

void Controller2D::Reflect(gv::Reflector& r) {
    r.Field("collisionMask", collisionMask);
    r.Field("skinWidth", skinWidth);
    // The box comes from the collider beside this component; a box too small for two probes a side
    // would leave the spacing undefined, so such a character is refused when its file loads.
    r.CheckAfterLoad("skinWidth", [this](const gv::FieldReader& site) {
        auto* box = gameObject().GetComponent<gv::BoxCollider2D>();
        if (!box) site.Fail("the object has no BoxCollider2D for the probes");
        std::string problem = ProbeLayoutProblem(box->bounds().size(), skinWidth);
        if (!problem.empty()) site.Fail(problem);
    });
}

// An inset length of 0.375 gives 1.5 and so 2 rays; 0.625 gives 2.5 and also 2.
int Controller2D::RayCountFor(float insetLength) {
    return static_cast<int>(std::nearbyint(insetLength / DstBetweenRays));  // the default mode rounds halves to even
}

std::string Controller2D::ProbeLayoutProblem(gv::Vec2 boxSize, float skin) {
    const float insetWidth = boxSize.x - 2.0f * skin;
    const float insetHeight = boxSize.y - 2.0f * skin;
    if (RayCountFor(insetWidth) >= kMinRaysPerSide && RayCountFor(insetHeight) >= kMinRaysPerSide) return {};
    // 1.5 spacings, 0.375 units, is the shortest inset length that rounds to two rays. With a skin
    // of 0.015 the box itself must then measure at least 0.405 each way.
    return "the box " + std::to_string(boxSize.x) + " x " + std::to_string(boxSize.y) +
           " is too small for two probe rays a side: inset by the skin width it must be at least " +
           std::to_string(DstBetweenRays * 1.5f) + " wide and high";
}

void Controller2D::Awake() {
    m_collider = gameObject().GetComponent<gv::BoxCollider2D>();
    m_rigidbody = gameObject().GetComponent<gv::Rigidbody2D>();
    if (!m_collider || !m_rigidbody) {
        GVDebug::LogError(*this, "needs a BoxCollider2D and a Rigidbody2D on '" + gameObject().name() + "'");
        // The ray counts stay zero, so UpdateCollisions returns at once.
        return;
    }
    CalculateRaySpacing();
}

gv::Bounds2D Controller2D::InsetBounds() const {
    gv::Bounds2D bounds = m_collider->bounds();
    bounds.min += gv::Vec2{skinWidth, skinWidth};
    bounds.max -= gv::Vec2{skinWidth, skinWidth};
    return bounds;
}

void Controller2D::CalculateRaySpacing() {
    const gv::Vec2 inset = InsetBounds().size();
    // Takes the full box size, since ProbeLayoutProblem subtracts the skin itself.
    std::string problem = ProbeLayoutProblem(m_collider->bounds().size(), skinWidth);
    if (!problem.empty()) {
        // Objects built in code never pass the file check; they get the same refusal here.
        GVDebug::LogError(*this, "'" + gameObject().name() + "': " + problem);
        // Zero counts make hasProbeLayout false, which turns the sensing off.
        m_horizontalRayCount = m_verticalRayCount = 0;
        return;
    }
    // Horizontal rays are stacked along the height and vertical rays along the width, so the axes
    // swap here.
    m_horizontalRayCount = RayCountFor(inset.y);
    m_verticalRayCount = RayCountFor(inset.x);
    // Dividing by the gaps, not the rays, puts the first and last ray on the inset corners. An
    // inset height of 1.0 gives 4 rays and 3 gaps of about 0.333, wider than DstBetweenRays. The
    // check above guarantees at least two rays, so the divisor is never zero.
    m_horizontalRaySpacing = inset.y / static_cast<float>(m_horizontalRayCount - 1);
    m_verticalRaySpacing = inset.x / static_cast<float>(m_verticalRayCount - 1);
}

void Controller2D::FixedUpdate() { UpdateCollisions(); }

void Controller2D::UpdateCollisions() {
    if (!hasProbeLayout() || !m_collider || !m_rigidbody) return;
    gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(world());
    if (!physics) return;
    // The early returns come before this, so the flags then keep their last values.
    collisions.Reset();
    UpdateRaycastOrigins();
    const gv::Vec2 velocity = m_rigidbody->velocity();
    HorizontalCollisions();
    VerticalCollisions(velocity * gv::Time::FixedDeltaTime());
    UpdateFacing(velocity);
}

void Controller2D::UpdateRaycastOrigins() {
    const gv::Bounds2D bounds = InsetBounds();
    m_raycastOrigins.bottomLeft = {bounds.min.x, bounds.min.y};
    m_raycastOrigins.bottomRight = {bounds.max.x, bounds.min.y};
    m_raycastOrigins.topLeft = {bounds.min.x, bounds.max.y};
    m_raycastOrigins.topRight = {bounds.max.x, bounds.max.y};
}

void Controller2D::HorizontalCollisions() {
    // Dereferenced without a check because UpdateCollisions calls this only after finding the
    // world.
    gv::PhysicsWorld& physics = *gv::PhysicsWorld::Find(world());
    // While the heading is still 0, both comparisons in the loop are false, so neither side is
    // flagged whatever the rays return.
    const int directionX = collisions.faceDir;
    const float rayLength = 2.0f * skinWidth;
    // A trigger beside the character is no wall; the setting is the whole game's, so it goes back.
    const bool hitTriggers = physics.queriesHitTriggers();
    physics.SetQueriesHitTriggers(false);
    const gv::Vec2 start = directionX == -1 ? m_raycastOrigins.bottomLeft : m_raycastOrigins.bottomRight;
    const gv::Vec2 direction{static_cast<float>(directionX), 0.0f};
    for (int i = 0; i < m_horizontalRayCount; ++i) {
        const gv::Vec2 origin = start + gv::Vec2::Up() * (m_horizontalRaySpacing * static_cast<float>(i));
        if (physics.Raycast(origin, direction, rayLength, collisionMask)) {
            collisions.left = directionX == -1;
            collisions.right = directionX == 1;
        }
    }
    physics.SetQueriesHitTriggers(hitTriggers);
}

// Only one of below and above can be set in a step: a rising character probes just its top, so
// below stays false even with ground close underneath. The trigger setting is used as it stands,
// unlike in HorizontalCollisions. A sideways speed of 5 with a step of 0.02 shifts each origin by
// 0.1.
void Controller2D::VerticalCollisions(gv::Vec2 stepDisplacement) {
    gv::PhysicsWorld& physics = *gv::PhysicsWorld::Find(world());
    const float directionY = stepDisplacement.y > 0.0f ? 1.0f : -1.0f;  // standing still probes downward
    const float rayLength = 2.0f * skinWidth;
    const gv::Vec2 start = directionY < 0.0f ? m_raycastOrigins.bottomLeft : m_raycastOrigins.topLeft;
    const gv::Vec2 direction{0.0f, directionY};
    for (int i = 0; i < m_verticalRayCount; ++i) {
        // The probes lead by this step's sideways travel.
        const gv::Vec2 origin =
            start + gv::Vec2::Right() * (m_verticalRaySpacing * static_cast<float>(i) + stepDisplacement.x);
        if (physics.Raycast(origin, direction, rayLength, collisionMask)) {
            collisions.below = directionY < 0.0f;
            collisions.above = directionY > 0.0f;
        }
    }
}

void Controller2D::UpdateFacing(gv::Vec2 velocity) {
    // Slow drift does not flip the heading: -0.01 keeps it, -0.03 turns it left, and exactly the
    // threshold speed still keeps it.
    if (std::fabs(velocity.x) > kFaceTurnSpeed) collisions.faceDir = velocity.x < 0.0f ? -1 : 1;
}
