/*
 * Builds a Box2D wheel joint from the suspension and motor settings and keeps it in step with
 * them. The members hold the settings whether or not a joint exists: CreateJoint reads them for a
 * new one, and ApplySettings pushes them into a live one.
 */
#include "engine/Physics/WheelJoint2D.h"

#include <cmath>

namespace gv {

namespace {
constexpr float kRadiansPerDegree = b2_pi / 180.0f;
}

void WheelJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r.Field("suspension", m_suspension);
    r.Field("useMotor", m_useMotor);
    r.Field("motor", m_motor);
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2WheelJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = anchorA;
    def.localAnchorB = anchorB;
    float axis = m_suspension.angle * kRadiansPerDegree;
    // The default 90 degrees gives about (0, 1), so the wheel slides along body a's y axis.
    def.localAxisA.Set(std::cos(axis), std::sin(axis));
    def.collideConnected = enableCollision();
    def.enableMotor = m_useMotor;
    def.motorSpeed = m_motor.motorSpeed * kRadiansPerDegree;
    def.maxMotorTorque = m_motor.maxMotorTorque;
    if (m_suspension.frequency > 0.0f) {
        // The constants depend on the bodies' masses: 2 Hz and ratio 0.7 with a 1 kg wheel on a
        // static body give a stiffness of about 158 and a damping of about 17.6.
        b2LinearStiffness(def.stiffness, def.damping, m_suspension.frequency, m_suspension.dampingRatio, a, b);
    }
    return world.CreateJoint(&def);
}

void WheelJoint2D::ApplySettings() {
    auto* joint = static_cast<b2WheelJoint*>(b2());
    if (!joint) return;
    // Starting from zero lets a frequency of 0 clear a spring set earlier.
    float stiffness = 0.0f;
    float damping = 0.0f;
    if (m_suspension.frequency > 0.0f) {
        b2LinearStiffness(stiffness, damping, m_suspension.frequency, m_suspension.dampingRatio, joint->GetBodyA(),
                          joint->GetBodyB());
    }
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    joint->EnableMotor(m_useMotor);
    joint->SetMotorSpeed(m_motor.motorSpeed * kRadiansPerDegree);
    joint->SetMaxMotorTorque(m_motor.maxMotorTorque);
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    // Compared before the old value is overwritten. Box2D cannot turn the axis of an existing
    // wheel joint, so a new angle needs a new joint, while frequency and damping ratio can change
    // in place.
    bool axisChanged = suspension.angle != m_suspension.angle;
    m_suspension = suspension;
    if (axisChanged) {
        Recreate();
    } else {
        ApplySettings();
    }
}

void WheelJoint2D::SetUseMotor(bool on) {
    m_useMotor = on;
    ApplySettings();
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
    m_motor = motor;
    ApplySettings();
}

float WheelJoint2D::stiffness() const {
    auto* joint = static_cast<b2WheelJoint*>(b2());
    return joint ? joint->GetStiffness() : 0.0f;
}

float WheelJoint2D::damping() const {
    auto* joint = static_cast<b2WheelJoint*>(b2());
    return joint ? joint->GetDamping() : 0.0f;
}

}  // namespace gv
