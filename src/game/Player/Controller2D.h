#pragma once
// Senses where the character touches solid ground. Every physics step it casts short probe rays out of
// the sides of the character's box and records which sides touch (`collisions`) and which way the
// character is heading. It never moves the character: the physics engine does, and Tarn::Player
// writes the body's velocity from these flags.
//
// The probes start `skinWidth` inside the box and reach `skinWidth` beyond it, so a side touches when
// solid geometry lies within the skin width outside it. Sideways, only the side the character heads
// toward is probed, and never against triggers; up or down follows this step's vertical travel.

#include "engine/Core/Component.h"
#include "engine/Core/ExecutionOrder.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/LayerSet.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Player/CollisionInfo.h"
#include "game/Player/RaycastOrigins.h"

class Controller2D : public gv::Component {
    GV_COMPONENT(Controller2D)
public:
    // The wanted distance between neighbouring probe rays (world units).
    static constexpr float DstBetweenRays = 0.25f;
    // Sideways speed (units per second) below which the heading is kept.
    static constexpr float kFaceTurnSpeed = 0.025f;

    gv::LayerSet collisionMask;
    // Inset of the probe origins from the box edges (world units).
    float skinWidth = 0.015f;
    CollisionInfo collisions;

    int ExecutionOrder() const override { return gv::ExecutionOrder::kController2D; }
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;

    // Senses the contacts of this step (what FixedUpdate does).
    void UpdateCollisions();

    int horizontalRayCount() const { return m_horizontalRayCount; }
    int verticalRayCount() const { return m_verticalRayCount; }
    float horizontalRaySpacing() const { return m_horizontalRaySpacing; }
    float verticalRaySpacing() const { return m_verticalRaySpacing; }
    const RaycastOrigins& raycastOrigins() const { return m_raycastOrigins; }
    // False when the box was too small for the probes: the controller then senses nothing.
    bool hasProbeLayout() const { return m_horizontalRayCount >= 2 && m_verticalRayCount >= 2; }

    // Rays spread over `insetLength` (rounded to the nearest integer, halves to even).
    static int RayCountFor(float insetLength);
    // Why a box of this world size cannot carry the probes, or empty when it can.
    static std::string ProbeLayoutProblem(gv::Vec2 boxSize, float skinWidth);

private:
    void CalculateRaySpacing();
    void UpdateRaycastOrigins();
    void HorizontalCollisions();
    void VerticalCollisions(gv::Vec2 stepDisplacement);
    void UpdateFacing(gv::Vec2 velocity);
    gv::Bounds2D InsetBounds() const;

    int m_horizontalRayCount = 0;
    int m_verticalRayCount = 0;
    float m_horizontalRaySpacing = 0.0f;
    float m_verticalRaySpacing = 0.0f;
    gv::Ref<gv::BoxCollider2D> m_collider;
    gv::Ref<gv::Rigidbody2D> m_rigidbody;
    RaycastOrigins m_raycastOrigins;
};
