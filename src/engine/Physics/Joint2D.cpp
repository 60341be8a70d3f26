/*
 * Carries a joint through its life: enabling registers it with the physics world and tries to make
 * the Box2D joint, disabling or destruction undoes both. TryCreate returns without a joint while a
 * needed body is absent and does nothing once one exists, so it can be called repeatedly. Changes
 * to the bodies, anchors or collision flag go through Recreate, which keeps the registration.
 */
#include "engine/Physics/Joint2D.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld.h"

namespace gv {

Joint2D::~Joint2D() { DestroyJoint(); }

void Joint2D::Reflect(Reflector& r) {
    r.Field("connectedBody", m_connectedBody);
    r.Field("anchor", m_anchor);
    r.Field("connectedAnchor", m_connectedAnchor);
    r.Field("autoConfigureConnectedAnchor", m_autoConfigureConnectedAnchor);
    r.Field("enableCollision", m_enableCollision);
}

void Joint2D::OnEnable() { JoinSimulation(); }

void Joint2D::JoinSimulation() {
    // A set m_physics means already registered, so a second call cannot register twice.
    if (m_physics || !isActiveAndEnabled()) return;
    PhysicsWorld* physics = PhysicsWorld::Find(world());
    if (!physics) return;
    m_physics = physics;
    physics->Register(*this);
    TryCreate();
}

void Joint2D::OnDisable() { DestroyJoint(); }

void Joint2D::DestroyJoint() {
    if (!m_physics) return;
    // The joint may already be gone through ForgetJoint while the registration remains, so only
    // this step depends on m_joint.
    if (m_joint) m_physics->b2().DestroyJoint(m_joint);
    m_joint = nullptr;
    m_physics->Unregister(*this);
    m_physics = nullptr;
}

void Joint2D::Recreate() {
    if (!m_physics) return;
    if (m_joint) m_physics->b2().DestroyJoint(m_joint);
    m_joint = nullptr;
    TryCreate();
}

void Joint2D::TryCreate() {
    // Box2D's world is locked during a step and takes no new joints.
    if (m_joint || !m_physics || m_physics->IsStepping()) return;
    Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
    if (!own || !own->b2()) return;
    b2Body* b = own->b2();
    b2Body* a = nullptr;
    if (Rigidbody2D* other = m_connectedBody.Get()) {
        a = other->b2();
        // A connected body outside the simulation leaves the joint unmade instead of pinning it to
        // the ground; a body cannot be joined to itself either.
        if (!a || a == b) return;
    } else {
        a = m_physics->GroundBody();
    }
    // Box2D aborts on anchors that are not finite.
    if (!std::isfinite(m_anchor.x) || !std::isfinite(m_anchor.y) || !std::isfinite(m_connectedAnchor.x) ||
        !std::isfinite(m_connectedAnchor.y)) {
        return;
    }
    b2Vec2 anchorB(m_anchor.x, m_anchor.y);
    if (m_autoConfigureConnectedAnchor) {
        // Makes both anchors meet at one world point. With unrotated bodies, b at (3, 0), anchor
        // (1, 0) and a at (1, 0), the world point is (4, 0) and the connected anchor becomes (3,
        // 0).
        b2Vec2 local = a->GetLocalPoint(b->GetWorldPoint(anchorB));
        m_connectedAnchor = {local.x, local.y};
    }
    m_joint = CreateJoint(m_physics->b2(), a, b, b2Vec2(m_connectedAnchor.x, m_connectedAnchor.y), anchorB);
    if (m_joint) m_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    m_connectedBody = body;
    Recreate();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    m_anchor = anchor;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    m_connectedAnchor = anchor;
    // Left on, TryCreate would overwrite the anchor just given.
    m_autoConfigureConnectedAnchor = false;
    Recreate();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
    m_autoConfigureConnectedAnchor = on;
    Recreate();
}

void Joint2D::SetEnableCollision(bool on) {
    m_enableCollision = on;
    Recreate();
}

}  // namespace gv
