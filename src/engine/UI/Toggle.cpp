#include "engine/UI/Toggle.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"

namespace gv {

void Toggle::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("isOn", m_isOn);
    r.Field("graphic", graphic);
}

void Toggle::OnEnable() { ShowState(); }

// The check mark's reference is resolved after the file is read; by the first frame it is there.
void Toggle::Start() { ShowState(); }

void Toggle::ShowState() {
    if (GameObject* mark = graphic.Get()) mark->SetActive(m_isOn);
}

void Toggle::OnPointerClick(const PointerData&) { Submit(); }

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    ShowState();
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) {
        if (listener) listener(m_isOn);
    }
}

}  // namespace gv
