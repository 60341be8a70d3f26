#pragma once
// Base of the joints: ties this object's body to `connectedBody` (or to the world where none is set).
// The Box2D joint is made as soon as both bodies are in the simulation, and made again if one of
// them leaves and comes back.

#include <box2d/box2d.h>

#include "engine/Core/Component.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/Rigidbody2D.h"

namespace gv {

class PhysicsWorld;

class Joint2D : public Component {
public:
    ~Joint2D() override;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    Rigidbody2D* connectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // On this object's body, in its local frame.
    Vec2 anchor() const { return m_anchor; }
    void SetAnchor(Vec2 anchor);
    // On the connected body (or in the world); worked out from `anchor` while auto-configured.
    Vec2 connectedAnchor() const { return m_connectedAnchor; }
    // Setting it turns the automatic placement off.
    void SetConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return m_autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool on);

    b2Joint* b2() const { return m_joint; }
    bool IsInSimulation() const { return m_joint != nullptr; }

    // Used by the physics world.
    void JoinSimulation();
    void TryCreate();
    // Box2D deleted the joint with one of its bodies.
    void ForgetJoint() { m_joint = nullptr; }
    // The physics world is going away with every Box2D object in it.
    void ForgetPhysics() {
        m_joint = nullptr;
        m_physics = nullptr;
    }

protected:
    Joint2D() = default;
    // Makes the Box2D joint between `a` (connected side) and `b` (own body); anchors already in the
    // bodies' local frames.
    virtual b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) = 0;
    // Pushes changed settings into a live joint.
    virtual void ApplySettings() {}
    void Recreate();

private:
    void DestroyJoint();

    Ref<Rigidbody2D> m_connectedBody;
    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    bool m_autoConfigureConnectedAnchor = true;
    bool m_enableCollision = false;

    PhysicsWorld* m_physics = nullptr;
    b2Joint* m_joint = nullptr;
};

}  // namespace gv
