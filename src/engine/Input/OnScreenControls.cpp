/*
 * Carries changes of on-screen controls into the Touch source of the virtual input. A control
 * stores its new state and tells its kit, which combines every registered control of that name,
 * sets the result and calls Refresh. Registering and unregistering take the same path, so the fed
 * state follows the lists. Each control points back to at most one kit, and a control without a
 * kit just keeps its state.
 */
#include "engine/Input/OnScreenControls.h"

#include <algorithm>

#include "engine/Input/VirtualInput.h"
#include "engine/Math/Mathf.h"

namespace gv {

void VirtualAxis::Update(float value) {
    // Areas call this again and again with the same value; only a real change reaches the kit. The
    // value is stored before the call because the kit reads it back while summing.
    if (value == m_value) return;
    m_value = value;
    if (m_kit) m_kit->AxisChanged(m_name);
}

void VirtualButton::Set(bool held) {
    if (held == m_held) return;
    m_held = held;
    if (m_kit) m_kit->ButtonChanged(m_name);
}

// Controls are shared and may outlive the kit, so their back pointers are cleared to keep later
// updates from calling a destroyed object.
OnScreenControls::~OnScreenControls() {
    for (auto& axis : m_axes) axis->m_kit = nullptr;
    for (auto& button : m_buttons) button->m_kit = nullptr;
}

OnScreenControls& OnScreenControls::Shared() {
    static OnScreenControls shared(VirtualInput::Shared());
    return shared;
}

void OnScreenControls::Register(const std::shared_ptr<VirtualAxis>& axis) {
    if (!axis || axis->m_kit == this) return;
    // Leaving the old kit first lowers its total, so the control never counts in two kits.
    if (axis->m_kit) axis->m_kit->Unregister(axis);
    m_axes.push_back(axis);
    axis->m_kit = this;
    AxisChanged(axis->name());
}

void OnScreenControls::Unregister(const std::shared_ptr<VirtualAxis>& axis) {
    if (!axis || axis->m_kit != this) return;
    // Erased before the total is passed on, so the sum no longer includes this control.
    std::erase(m_axes, axis);
    axis->m_kit = nullptr;
    AxisChanged(axis->name());
}

void OnScreenControls::Register(const std::shared_ptr<VirtualButton>& button) {
    if (!button || button->m_kit == this) return;
    if (button->m_kit) button->m_kit->Unregister(button);
    m_buttons.push_back(button);
    button->m_kit = this;
    ButtonChanged(button->name());
}

void OnScreenControls::Unregister(const std::shared_ptr<VirtualButton>& button) {
    if (!button || button->m_kit != this) return;
    std::erase(m_buttons, button);
    button->m_kit = nullptr;
    ButtonChanged(button->name());
}

float OnScreenControls::AxisValue(std::string_view name) const {
    float total = 0.0f;
    for (const auto& axis : m_axes) {
        if (axis->name() == name) total += axis->value();
    }
    // Two controls at 1 sum to 2 and read as 1; one at -1 and one at 1 read as 0.
    return Mathf::Clamp(total, -1.0f, 1.0f);
}

bool OnScreenControls::ButtonHeld(std::string_view name) const {
    return std::any_of(m_buttons.begin(), m_buttons.end(),
                       [name](const auto& button) { return button->name() == name && button->held(); });
}

void OnScreenControls::AxisChanged(std::string_view name) {
    m_input->SetAxis(InputSource::Touch, name, AxisValue(name));
    m_input->Refresh();
}

void OnScreenControls::ButtonChanged(std::string_view name) {
    m_input->SetButton(InputSource::Touch, name, ButtonHeld(name));
    m_input->Refresh();
}

}  // namespace gv
