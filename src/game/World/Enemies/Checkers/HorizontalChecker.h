#pragma once
// Feels for ground below with three downward rays (left, center, right), every physics step. The
// rays go through the object's transform, so `right` is always the foot on the side it faces.

#include "engine/Core/Component.h"
#include "engine/Core/Notice.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/LayerSet.h"

class HorizontalChecker : public gv::Component {
    GV_COMPONENT(HorizontalChecker)
public:
    void Reflect(gv::Reflector& r) override;
    void FixedUpdate() override;

    bool All() const { return right && left && center; }
    bool Any() const { return right || left || center; }
    float RayLength() const { return rayLength; }

    // Whether each ray hit in the last physics step (true until the first step).
    bool right = true;
    bool left = true;
    bool center = true;
    // Nearest hit of the last step, or the largest float when nothing was hit.
    float distance = 0.0f;
    // Raised in every step in which at least one ray hits.
    gv::Notice<> Detected;

private:
    gv::Vec2 offset{0.0f, -0.5f};      // local origin of the center ray
    float rayLength = 1.0f;            // world units
    float horizontalSeparation = 1.0f; // between the left and right origins
    gv::LayerSet collisionMask;
};
