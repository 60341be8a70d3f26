#include "engine/Physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"

namespace gv {

namespace {
constexpr float kRadiansPerDegree = b2_pi / 180.0f;
// The lightest body the solver is given: lighter ones make it unstable.
constexpr float kMinimumMass = 1e-4f;

// Box2D aborts on places and speeds that are not finite; such values from code are ignored.
bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
constexpr float kDegreesPerRadian = 180.0f / b2_pi;

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Normally gone in OnDisable; the object's other components may already be deleted here.
    if (!m_body) return;
    m_physics->Unregister(*this, m_physicsSlot);
    m_physics->DestroyB2Body(m_body);
}

void Rigidbody2D::Reflect(Reflector& r) {
    r.Field("bodyType", m_bodyType);
    r.Field("mass", m_mass);
    r.Field("gravityScale", m_gravityScale);
    r.Field("linearDamping", m_linearDamping);
    r.Field("angularDamping", m_angularDamping);
    r.Field("freezeRotation", m_freezeRotation);
    r.Field("simulated", m_simulated);
    r.Field("velocity", m_velocity);
    r.Field("angularVelocity", m_angularVelocityDegrees);
}

void Rigidbody2D::OnEnable() { JoinSimulation(); }

void Rigidbody2D::JoinSimulation() {
    if (m_body || !isActiveAndEnabled()) return;
    PhysicsWorld* physics = PhysicsWorld::Find(world());
    if (!physics || physics->IsStepping()) return;
    CreateBody(*physics);
}

void Rigidbody2D::OnDisable() {
    if (!m_body) return;
    PhysicsWorld* physics = m_physics;
    DestroyBody();
    physics->DeliverPendingNotices();
}

void Rigidbody2D::CreateBody(PhysicsWorld& physics) {
    if (m_body) return;
    b2BodyDef def;
    def.type = ToB2(m_bodyType);
    Vec3 p = transform().position();
    const float degrees = transform().rotation();
    if (IsFinite(p)) def.position.Set(p.x, p.y);
    if (std::isfinite(degrees)) def.angle = degrees * kRadiansPerDegree;
    if (IsFinite(m_velocity)) def.linearVelocity.Set(m_velocity.x, m_velocity.y);
    if (std::isfinite(m_angularVelocityDegrees)) def.angularVelocity = m_angularVelocityDegrees * kRadiansPerDegree;
    def.linearDamping = m_linearDamping;
    def.angularDamping = m_angularDamping;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_freezeRotation;
    def.enabled = m_simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_physics = &physics;
    m_body = physics.CreateB2Body(def);
    m_syncedPosition = p;
    m_syncedRotation = transform().rotation();
    physics.Register(*this, m_physicsSlot);
    RebuildAttachedColliders();
    RefreshMass();
}

void Rigidbody2D::DestroyBody() {
    if (!m_body) return;
    // Keep the last state, so that a body switched off and on again goes on as it was.
    m_velocity = velocity();
    m_angularVelocityDegrees = angularVelocity();
    // Colliders leave the body before it goes (Box2D would delete their shapes under them).
    std::vector<Collider2D*> attached;
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders, true);
    for (Collider2D* c : colliders) {
        if (c->attachedRigidbody() == this) {
            c->Detach();
            attached.push_back(c);
        }
    }
    PhysicsWorld* physics = m_physics;
    b2Body* body = m_body;
    m_body = nullptr;
    m_physics = nullptr;
    physics->Unregister(*this, m_physicsSlot);
    physics->DestroyB2Body(body);
    // They stand on their own now.
    for (Collider2D* c : attached) c->Attach();
}

void Rigidbody2D::Detach() {
    m_physicsSlot = -1;
    m_body = nullptr;
    m_physics = nullptr;
}

void Rigidbody2D::RebuildAttachedColliders() {
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders, true);
    for (Collider2D* c : colliders) {
        if (c->gameObject().GetComponentInParent<Rigidbody2D>() != this) continue;
        c->Rebuild();
        c->Attach();
    }
}

// The shapes carry no density of their own (Box2D's own sums abort on shapes far from the body's
// origin): the mass is the body's, spread over the shapes by area, summed here in double precision.
void Rigidbody2D::RefreshMass() {
    if (!m_body || m_bodyType != BodyType::Dynamic) return;
    double shapeMass = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    for (const b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData m;
        f->GetShape()->ComputeMass(&m, 1.0f);
        shapeMass += m.mass;
        cx += static_cast<double>(m.mass) * m.center.x;
        cy += static_cast<double>(m.mass) * m.center.y;
    }
    if (shapeMass > 0.0) {
        cx /= shapeMass;
        cy /= shapeMass;
    }
    double centralInertia = 0.0;
    for (const b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData m;
        f->GetShape()->ComputeMass(&m, 1.0f);
        const double ox = m.center.x;
        const double oy = m.center.y;
        const double own = std::max(0.0, static_cast<double>(m.I) - m.mass * (ox * ox + oy * oy));
        centralInertia += own + m.mass * ((ox - cx) * (ox - cx) + (oy - cy) * (oy - cy));
    }
    // Content may write any number; the solver needs a positive one.
    const float mass = std::isfinite(m_mass) ? std::max(m_mass, kMinimumMass) : 1.0f;
    b2MassData data;
    data.mass = mass;
    data.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    const float centreSquared = b2Dot(data.center, data.center);
    const double scaled = shapeMass > 0.0 ? centralInertia * (mass / shapeMass) : 0.0;
    data.I = static_cast<float>(scaled + mass * static_cast<double>(centreSquared));
    // Box2D takes the inertia about the origin and subtracts again in floats: where that loses it all
    // the body does not turn rather than abort.
    if (!(data.I - mass * centreSquared > 0.0f)) data.I = 0.0f;
    m_body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    m_bodyType = type;
    if (!m_body) return;
    m_body->SetType(ToB2(type));
    RefreshMass();
}

Vec2 Rigidbody2D::velocity() const {
    if (!m_body) return m_velocity;
    b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!IsFinite(velocity)) return;
    m_velocity = velocity;
    if (m_body) m_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kDegreesPerRadian : m_angularVelocityDegrees;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    m_angularVelocityDegrees = degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (m_simulated == simulated) return;
    m_simulated = simulated;
    if (!m_body || !m_physics) return;
    if (simulated && IsFinite(transform().position()) && std::isfinite(transform().rotation())) {
        // Wherever code put the object meanwhile is where it comes back.
        Vec3 p = transform().position();
        m_body->SetTransform(b2Vec2(p.x, p.y), transform().rotation() * kRadiansPerDegree);
        m_syncedPosition = p;
        m_syncedRotation = transform().rotation();
    }
    m_body->SetEnabled(simulated);
    if (!simulated) m_physics->DeliverPendingNotices();
}

void Rigidbody2D::SetMass(float mass) {
    if (std::isnan(mass) || std::isinf(mass)) return;
    m_mass = std::max(mass, kMinimumMass);
    RefreshMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    m_linearDamping = damping;
    if (m_body) m_body->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    m_angularDamping = damping;
    if (m_body) m_body->SetAngularDamping(damping);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (!m_body) return;
    m_body->SetFixedRotation(freeze);
    RefreshMass();  // Box2D recomputed it from the shapes' (empty) densities
}

Vec2 Rigidbody2D::position() const {
    if (!m_body) return transform().position().XY();
    b2Vec2 p = m_body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return m_body ? m_body->GetAngle() * kDegreesPerRadian : transform().rotation();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!m_body || !IsFinite(force)) return;
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    } else {
        m_body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!m_body || !IsFinite(force) || !IsFinite(worldPoint)) return;
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
    } else {
        m_body->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_body || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyAngularImpulse(torque, true);
    } else {
        m_body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!IsFinite(worldPosition)) return;
    m_hasMoveTarget = true;
    m_moveTarget = worldPosition;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
    if (!std::isfinite(worldDegrees)) return;
    m_hasRotationTarget = true;
    m_rotationTarget = worldDegrees;
}

void Rigidbody2D::PrepareStep(float seconds) {
    if (!m_body) return;
    const Transform& t = transform();
    Vec3 p = t.position();
    float degrees = t.rotation();
    if ((!(p == m_syncedPosition) || degrees != m_syncedRotation) && IsFinite(p) && std::isfinite(degrees)) {
        // Code moved the object: the body jumps there, keeping its velocity.
        m_body->SetTransform(b2Vec2(p.x, p.y), degrees * kRadiansPerDegree);
        m_syncedPosition = p;
        m_syncedRotation = degrees;
    }
    m_moving = false;
    RecordStepStart();
    if (!m_hasMoveTarget && !m_hasRotationTarget) return;
    if (m_bodyType == BodyType::Kinematic && seconds > 0.0f) {
        // Travel there within the step, so that the solver carries what rests on the body.
        m_velocityBeforeMove = velocity();
        m_angularVelocityBeforeMove = angularVelocity();
        b2Vec2 from = m_body->GetPosition();
        if (m_hasMoveTarget) {
            m_body->SetLinearVelocity(b2Vec2((m_moveTarget.x - from.x) / seconds, (m_moveTarget.y - from.y) / seconds));
        }
        if (m_hasRotationTarget) {
            float delta = m_rotationTarget - m_body->GetAngle() * kDegreesPerRadian;
            m_body->SetAngularVelocity(delta * kRadiansPerDegree / seconds);
        }
        m_moving = true;
        m_body->SetAwake(true);
        return;
    }
    b2Vec2 to = m_hasMoveTarget ? b2Vec2(m_moveTarget.x, m_moveTarget.y) : m_body->GetPosition();
    float angle = m_hasRotationTarget ? m_rotationTarget * kRadiansPerDegree : m_body->GetAngle();
    m_body->SetTransform(to, angle);
    m_hasMoveTarget = false;
    m_hasRotationTarget = false;
    RecordStepStart();
}

void Rigidbody2D::RecordStepStart() {
    m_stepStartPosition = m_body->GetPosition();
    m_stepStartAngle = m_body->GetAngle();
}

void Rigidbody2D::FinishStep() {
    if (!m_body) return;
    if (m_moving) {
        // Land exactly on the target and keep the velocity code had set.
        b2Vec2 to = m_hasMoveTarget ? b2Vec2(m_moveTarget.x, m_moveTarget.y) : m_body->GetPosition();
        float angle = m_hasRotationTarget ? m_rotationTarget * kRadiansPerDegree : m_body->GetAngle();
        m_body->SetTransform(to, angle);
        m_body->SetLinearVelocity(b2Vec2(m_velocityBeforeMove.x, m_velocityBeforeMove.y));
        m_body->SetAngularVelocity(m_angularVelocityBeforeMove * kRadiansPerDegree);
        m_moving = false;
        m_hasMoveTarget = false;
        m_hasRotationTarget = false;
    }
    if (m_bodyType == BodyType::Static || !m_body->IsEnabled()) return;
    b2Vec2 p = m_body->GetPosition();
    // A body the step did not move has nothing to tell its transform, and a body above it (a carrier)
    // may have just moved it: the next step takes the body there.
    if (p == m_stepStartPosition && m_body->GetAngle() == m_stepStartAngle) return;
    Transform& t = transform();
    Vec3 current = t.position();
    float degrees = m_body->GetAngle() * kDegreesPerRadian;
    if (current.x == p.x && current.y == p.y && t.rotation() == degrees) return;
    t.SetPosition(Vec3(p.x, p.y, current.z));
    t.SetRotation(degrees);
    // Read back: parents may round the values a little, and only other changes are moves by code.
    m_syncedPosition = t.position();
    m_syncedRotation = t.rotation();
}

}  // namespace gv
