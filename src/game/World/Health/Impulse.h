#pragma once
// Throws a freshly created piece (debris, a dropped part) in a random direction at a random speed on
// its first frame.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Generator/RangeFloat.h"

class Impulse : public gv::Component {
    GV_COMPONENT(Impulse)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    // Degrees, counter-clockwise from +x.
    RangeFloat angle{0.0f, 360.0f};
    // World units per second.
    RangeFloat force{1.0f, 1.0f};

private:
    gv::Ref<gv::Body> m_body;
};
