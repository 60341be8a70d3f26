#pragma once
// Keeps a hovering enemy afloat: while its ground rays see ground, an upward push that grows as the
// ground gets closer (full `repulsion` at distance 0, none at the rays' full length), and a damping of
// the vertical speed so it settles instead of bobbing. Disabling the component lets the enemy drop.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Rigidbody2D.h"

class HorizontalChecker;

class GravityPillow : public gv::Component {
    GV_COMPONENT(GravityPillow)
public:
    // Share of the vertical speed taken away every physics step.
    static constexpr float kVerticalDamping = 0.075f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;

    // The push the checker's last reading asks for (0 when no ray sees ground).
    float Push() const;

private:
    float repulsion = 0.0f;  // impulse at distance 0, set in the scene
    gv::Ref<gv::Body> rb2D;
    gv::Ref<HorizontalChecker> horizontalChecker;
};
