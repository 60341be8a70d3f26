#pragma once
// A simulated body on a game object. Colliders on the same object and on its children (down to the next
// body) are its shapes. After every step the body writes its place into the object's transform; moving
// the transform from code teleports the body on the next step.
//
// Angles and angular speeds are in degrees (counter-clockwise), as the transforms keep them.

#include <box2d/box2d.h>

#include "engine/Core/Component.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Vec2.h"

namespace gv {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

}  // namespace gv

GV_ENUM_NAMES(gv::BodyType, "Dynamic", "Kinematic", "Static");
GV_ENUM_NAMES(gv::ForceMode2D, "Force", "Impulse");

namespace gv {

class Rigidbody2D : public Component {
    GV_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    BodyType bodyType() const { return m_bodyType; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return m_bodyType == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // Off: the body leaves the simulation (no contacts, no queries hit its colliders) and keeps its state.
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

    // The body's mass whatever its shapes (their inertia is scaled to match).
    float mass() const { return m_mass; }
    void SetMass(float mass);
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float linearDamping() const { return m_linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return m_angularDamping; }
    void SetAngularDamping(float damping);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World position and rotation of the body (the simulation's view).
    Vec2 position() const;
    float rotation() const;

    // Force: over the next step; Impulse: an instant change of momentum. At the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Kinematic moves: the body travels there during the next step, carrying what stands on it.
    // A dynamic body is simply placed there at the next step.
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float worldDegrees);

    // The Box2D body while the component is enabled in a world with physics.
    b2Body* b2() const { return m_body; }
    bool IsInSimulation() const { return m_body != nullptr; }

    // Used by the physics world and the colliders.
    // Enters the simulation when enabled and not in yet (a physics world made after the objects).
    void JoinSimulation();
    void RefreshMass();
    void PrepareStep(float seconds);
    void FinishStep();
    void Detach();  // the physics world is going away

private:
    // Place in the physics world's list (-1: not in it).
    int m_physicsSlot = -1;
    void CreateBody(PhysicsWorld& physics);
    void DestroyBody();
    void RebuildAttachedColliders();
    void RecordStepStart();

    BodyType m_bodyType = BodyType::Dynamic;
    float m_mass = 1.0f;
    float m_gravityScale = 1.0f;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.05f;
    bool m_freezeRotation = false;
    bool m_simulated = true;
    Vec2 m_velocity;
    float m_angularVelocityDegrees = 0.0f;

    PhysicsWorld* m_physics = nullptr;
    b2Body* m_body = nullptr;
    // What the body last wrote into the transform; anything else there was put by code.
    Vec3 m_syncedPosition;
    float m_syncedRotation = 0.0f;
    bool m_hasMoveTarget = false;
    Vec2 m_moveTarget;
    bool m_hasRotationTarget = false;
    float m_rotationTarget = 0.0f;
    Vec2 m_velocityBeforeMove;
    float m_angularVelocityBeforeMove = 0.0f;
    bool m_moving = false;
    // Where the step found the body, to tell whether it moved.
    b2Vec2 m_stepStartPosition{0.0f, 0.0f};
    float m_stepStartAngle = 0.0f;
};

// The game's name for a body.
using Body = Rigidbody2D;

}  // namespace gv
