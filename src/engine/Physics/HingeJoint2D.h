#pragma once
// A pin: the two bodies turn freely about the anchor, within angle limits if asked, driven by a motor
// if asked. Angles in degrees, the angle being this body's turn relative to the connected one since
// the joint was made.

#include "engine/Physics/Joint2D.h"

namespace gv {

struct JointAngleLimits2D {
    float min = 0.0f;  // degrees
    float max = 0.0f;
    void Reflect(Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
};

struct JointMotor2D {
    float motorSpeed = 0.0f;  // degrees per second
    float maxMotorTorque = 10000.0f;
    void Reflect(Reflector& r) {
        r.Field("motorSpeed", motorSpeed);
        r.Field("maxMotorTorque", maxMotorTorque);
    }
};

class HingeJoint2D : public Joint2D {
    GV_COMPONENT(HingeJoint2D)
public:
    void Reflect(Reflector& r) override;

    bool useLimits() const { return m_useLimits; }
    void SetUseLimits(bool on);
    JointAngleLimits2D limits() const { return m_limits; }
    void SetLimits(JointAngleLimits2D limits);
    bool useMotor() const { return m_useMotor; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return m_motor; }
    void SetMotor(JointMotor2D motor);

    // Current angle in degrees (0 when the joint is not in the simulation).
    float jointAngle() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;
    void ApplySettings() override;

private:
    bool m_useLimits = false;
    JointAngleLimits2D m_limits;
    bool m_useMotor = false;
    JointMotor2D m_motor;
};

}  // namespace gv
