#pragma once
// Hides the on-screen controls while the player plays with keys or a controller and brings them
// back at the next touch. They fade out rather than switch off, so the touch that brings them back
// already presses the control under it. Sits on the controls' canvas and fades every control on
// it (each carries a CanvasGroup).

#include <vector>

#include "engine/Core/Component.h"

class ControlsAutoHide : public gv::Component {
    GV_COMPONENT(ControlsAutoHide)
public:
    // Real seconds a fade takes.
    static constexpr float kFadeSeconds = 0.2f;

    void Update() override;

    // Whether the controls are meant to be seen now (the last device was no key or controller).
    bool showing() const { return m_showing; }

private:
    bool m_showing = true;
    float m_alpha = 1.0f;
};
