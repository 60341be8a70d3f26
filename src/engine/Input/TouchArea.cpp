/*
 * Links pointer notices to one virtual control. Each notice changes the set of fingers on the
 * area, and Apply then turns "any finger left" into an axis value or a button hold. Enabling
 * creates and registers the control, disabling releases and unregisters it, and Update catches
 * lifts found only in the frame's pointer events.
 */
#include "engine/Input/TouchArea.h"

#include "engine/Input/OnScreenControls.h"
#include "engine/Input/VirtualInput.h"

namespace gv {

void ReleaseLiftedFingers(TouchFingers& fingers) {
    if (fingers.mode() != TouchMode::EnterLeave || !fingers.active()) return;
    for (const PointerEvent& event : VirtualInput::Shared().pointerEvents()) {
        if (event.phase != PointerPhase::Up || event.button != PointerEvent::kPrimaryButton) continue;
        PointerData lifted;
        // The finger id is enough for the removal, and a finger that is not on the area is
        // ignored.
        lifted.fingerId = event.fingerId;
        fingers.OnPointerUp(lifted);
    }
}

void TouchArea::Reflect(Reflector& r) {
    r.Field("control", control);
    r.Field("name", name);
    r.Field("value", value);
    r.Field("mode", mode);
}

void TouchArea::OnEnable() {
    m_fingers.SetMode(mode);
    m_fingers.Clear();
    OnScreenControls& kit = OnScreenControls::Shared();
    if (control == TouchControl::Axis) {
        // A control's name is fixed at construction, so a changed name field needs a new object;
        // otherwise the old one is reused.
        if (!m_axis || m_axis->name() != name) m_axis = std::make_shared<VirtualAxis>(name);
        m_axis->Update(0.0f);
        kit.Register(m_axis);
    } else {
        if (!m_button || m_button->name() != name) m_button = std::make_shared<VirtualButton>(name);
        m_button->Release();
        kit.Register(m_button);
    }
}

void TouchArea::OnDisable() {
    m_fingers.Clear();
    OnScreenControls& kit = OnScreenControls::Shared();
    // Tests the pointers and not the control field, so what was registered is taken out even if
    // the field has changed since.
    if (m_axis) {
        m_axis->Update(0.0f);
        kit.Unregister(m_axis);
    }
    if (m_button) {
        m_button->Release();
        kit.Unregister(m_button);
    }
}

void TouchArea::Update() {
    ReleaseLiftedFingers(m_fingers);
    Apply();
}

// Runs after every notice and every update; the controls ignore an unchanged state, so repeats
// cost no further work.
void TouchArea::Apply() {
    const bool isHeld = m_fingers.active();
    if (m_axis) m_axis->Update(isHeld ? value : 0.0f);
    if (m_button) isHeld ? m_button->Press() : m_button->Release();
}

void TouchArea::OnPointerDown(const PointerData& data) {
    m_fingers.OnPointerDown(data);
    Apply();
}

void TouchArea::OnPointerUp(const PointerData& data) {
    m_fingers.OnPointerUp(data);
    Apply();
}

void TouchArea::OnPointerEnter(const PointerData& data) {
    m_fingers.OnPointerEnter(data);
    Apply();
}

void TouchArea::OnPointerExit(const PointerData& data) {
    m_fingers.OnPointerExit(data);
    Apply();
}

}  // namespace gv
