#pragma once
// Feels for walls ahead with three rays along the direction the object faces (top, center, bottom),
// every physics step: walls must be felt at once, not on the next decision.

#include "engine/Core/Component.h"
#include "engine/Core/Notice.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/LayerSet.h"

class ForwardChecker : public gv::Component {
    GV_COMPONENT(ForwardChecker)
public:
    void Reflect(gv::Reflector& r) override;
    void FixedUpdate() override;

    bool All() const { return top && center && bottom; }
    bool Any() const { return top || center || bottom; }
    float RayLength() const { return rayLength; }

    // Whether each ray hit in the last physics step (true until the first step).
    bool top = true;
    bool center = true;
    bool bottom = true;
    // Nearest hit of the last step, or the largest float when nothing was hit.
    float distance = 0.0f;
    // Raised in every step in which at least one ray hits.
    gv::Notice<> Detected;

private:
    gv::Vec2 offset;                 // local origin of the center ray
    float rayLength = 0.0f;          // world units
    float verticalSeparation = 0.0f; // between the top and bottom origins
    gv::LayerSet collisionMask;
};
