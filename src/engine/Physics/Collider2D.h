#pragma once
// Base of the shapes of the simulation. A collider belongs to the nearest Rigidbody2D on its object or
// above it; without one (or while that body is off) it stands still on a static body of its own that
// follows its transform when code moves it.
//
// Sizes and offsets are in the object's local frame: the object's position, rotation and scale
// place them in the world.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Vec2.h"

namespace gv {

class PhysicsWorld;
class Rigidbody2D;

struct Bounds2D {
    Vec2 min;
    Vec2 max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
};

class Collider2D : public Component {
public:
    // Friction of a surface without a material of its own.
    static constexpr float kDefaultFriction = 0.4f;

    ~Collider2D() override;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    float friction() const { return m_friction; }
    void SetFriction(float friction);
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or none for a collider that stands on its own.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shapes (as placed in the simulation; from the transform when the
    // collider is not in a simulation).
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    bool IsInSimulation() const { return !m_fixtures.empty() || m_ownBody != nullptr; }
    const std::vector<b2Fixture*>& fixtures() const { return m_fixtures; }

    // Used by the physics world and bodies.
    void Attach();
    void Detach();
    // Shapes changed: build them again in place.
    void Rebuild();
    void SyncOwnBody();
    bool HasOwnBody() const { return m_ownBody != nullptr; }
    // The physics world is going away with every Box2D object in it.
    void ForgetPhysics();
    // Box2D is deleting this body with its shapes.
    void ForgetBody(const b2Body* body);

protected:
    Collider2D() = default;

    // Adds this collider's shapes to `body`; `toBody` maps a point of the object's local frame (offset
    // already included by the caller where needed) into the body's frame.
    struct ShapeBuilder {
        Collider2D* collider;
        b2Body* body;
        const b2FixtureDef* base;
        Vec2 ToBody(Vec2 localPoint) const;
        // World length of a local length, for radii (the larger scale axis).
        float ScaleLength(float localLength) const;
        void Add(const b2Shape& shape) const;
        // Box2D aborts on polygons it cannot hull (points not finite, welded together or in a line).
        static bool IsUsablePolygon(const b2Vec2* points, int count);
        // Whether Box2D's own hull of these points (none welded) has three corners and an area.
        static bool HasBox2DHull(const b2Vec2* points, int count);
        static bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    };
    virtual void BuildShapes(const ShapeBuilder& builder) = 0;
    // World-space box from the component's own description, for a collider outside the simulation.
    virtual Bounds2D DescribedBounds() const = 0;
    // Box around local points placed through the transform.
    Bounds2D WorldBoundsOf(const Vec2* localPoints, size_t count, float worldRadius) const;

private:
    // Place in the physics world's list (-1: not in it).
    int m_physicsSlot = -1;
    void DestroyFixtures();
    void CreateFixtures();
    void WakeOverlappingBodies() const;

    Vec2 m_offset;
    bool m_isTrigger = false;
    float m_friction = kDefaultFriction;
    float m_bounciness = 0.0f;

    PhysicsWorld* m_physics = nullptr;
    b2Body* m_ownBody = nullptr;          // a static body of its own, when not on a Rigidbody2D
    Ref<Rigidbody2D> m_attachedBody;  // the body whose b2Body holds the fixtures
    std::vector<b2Fixture*> m_fixtures;
    Vec3 m_syncedPosition;
    float m_syncedRotation = 0.0f;
    Vec3 m_syncedScale;
    // The transforms' change count at which the shapes were last found where the object is (0: not
    // since they were last made or lost).
    uint64_t m_inPlaceAt = 0;
};

}  // namespace gv
