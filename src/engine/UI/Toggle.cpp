#include "engine/UI/Toggle.h"

#include "engine/Core/Reflector.h"

namespace gv {

void Toggle::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("isOn", m_isOn);
}

void Toggle::OnPointerClick(const PointerData&) {
    if (interactable) SetIsOn(!m_isOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) {
        if (listener) listener(m_isOn);
    }
}

}  // namespace gv
