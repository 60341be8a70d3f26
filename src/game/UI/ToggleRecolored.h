#pragma once
// Tints a standard toggle's own graphic by its state: green when on, white when off (set in the
// scene), on its first frame and at every change.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/Toggle.h"

class ToggleRecolored : public gv::Component {
    GV_COMPONENT(ToggleRecolored)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

private:
    void Recolor(bool on);

    gv::Color m_onColor{0.0f, 1.0f, 0.0f, 1.0f};
    gv::Color m_offColor = gv::Color::White();
    gv::Ref<gv::Toggle> m_toggle;
};
