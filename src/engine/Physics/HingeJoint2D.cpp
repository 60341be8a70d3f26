/*
 * Describes a Box2D revolute joint from settings kept in degrees, which are converted to radians
 * on their way into Box2D. The base class calls CreateJoint when it makes the joint; later changes
 * go through ApplySettings, which updates the live joint without making it again. That keeps the
 * reference angle, and with it the zero from which the limits are measured.
 */
#include "engine/Physics/HingeJoint2D.h"

namespace gv {

namespace {
constexpr float kRadiansPerDegree = b2_pi / 180.0f;
}

void HingeJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r.Field("useLimits", m_useLimits);
    r.Field("limits", m_limits);
    r.Field("useMotor", m_useMotor);
    r.Field("motor", m_motor);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = anchorA;
    def.localAnchorB = anchorB;
    // The bodies' present relative angle becomes zero. With a at 10 degrees and b at 40,
    // jointAngle starts at 0 and reads 15 once b reaches 55. A joint made anew takes a new zero.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = enableCollision();
    def.enableLimit = m_useLimits;
    def.lowerAngle = m_limits.min * kRadiansPerDegree;
    def.upperAngle = m_limits.max * kRadiansPerDegree;
    def.enableMotor = m_useMotor;
    def.motorSpeed = m_motor.motorSpeed * kRadiansPerDegree;
    def.maxMotorTorque = m_motor.maxMotorTorque;
    return world.CreateJoint(&def);
}

void HingeJoint2D::ApplySettings() {
    // The cast holds because CreateJoint above makes nothing but revolute joints. Without a live
    // joint the settings just stay in the members, where CreateJoint reads them later.
    auto* joint = static_cast<b2RevoluteJoint*>(b2());
    if (!joint) return;
    joint->EnableLimit(m_useLimits);
    joint->SetLimits(m_limits.min * kRadiansPerDegree, m_limits.max * kRadiansPerDegree);
    joint->EnableMotor(m_useMotor);
    joint->SetMotorSpeed(m_motor.motorSpeed * kRadiansPerDegree);
    joint->SetMaxMotorTorque(m_motor.maxMotorTorque);
}

void HingeJoint2D::SetUseLimits(bool on) {
    m_useLimits = on;
    ApplySettings();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    m_limits = limits;
    ApplySettings();
}

void HingeJoint2D::SetUseMotor(bool on) {
    m_useMotor = on;
    ApplySettings();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    m_motor = motor;
    ApplySettings();
}

float HingeJoint2D::jointAngle() const {
    auto* joint = static_cast<b2RevoluteJoint*>(b2());
    // Dividing by the same factor goes back to degrees: pi / 2 radians gives 90.
    return joint ? joint->GetJointAngle() / kRadiansPerDegree : 0.0f;
}

}  // namespace gv
