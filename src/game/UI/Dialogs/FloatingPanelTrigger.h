#pragma once
// The zone of a floating sign: entering it shows the sign, leaving it hides the sign, with no
// further checks.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class FloatingPanel;

class FloatingPanelTrigger : public gv::Component {
    GV_COMPONENT(FloatingPanelTrigger)
public:
    gv::Ref<FloatingPanel> floatingPanel;

    void Reflect(gv::Reflector& r) override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;
    void OnTriggerExit2D(gv::Collider2D& other) override;
};
