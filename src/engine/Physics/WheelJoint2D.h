#pragma once
// A wheel on a spring: the own body slides along the suspension axis (an angle in degrees in the
// connected body's frame, 0 = its x axis) held by a spring of the given frequency and damping ratio,
// and turns freely (or driven by the motor, in degrees per second).

#include "engine/Physics/HingeJoint2D.h"

namespace gv {

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.0f;  // hertz; 0 leaves the axis without a spring
    float angle = 90.0f;     // degrees
    void Reflect(Reflector& r) {
        r.Field("dampingRatio", dampingRatio);
        r.Field("frequency", frequency);
        r.Field("angle", angle);
    }
};

class WheelJoint2D : public Joint2D {
    GV_COMPONENT(WheelJoint2D)
public:
    void Reflect(Reflector& r) override;

    JointSuspension2D suspension() const { return m_suspension; }
    void SetSuspension(JointSuspension2D suspension);
    bool useMotor() const { return m_useMotor; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return m_motor; }
    void SetMotor(JointMotor2D motor);

    // Box2D's spring constants worked out from frequency and damping ratio (0 when not simulated).
    float stiffness() const;
    float damping() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) override;
    void ApplySettings() override;

private:
    JointSuspension2D m_suspension;
    bool m_useMotor = false;
    JointMotor2D m_motor;
};

}  // namespace gv
