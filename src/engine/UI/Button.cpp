#include "engine/UI/Button.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/Graphic.h"

namespace gv {

void Button::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
}

void Button::OnEnable() {
    m_fingersDown = 0;
    ApplyTint();
}

void Button::OnPointerDown(const PointerData&) {
    if (!interactable) return;
    ++m_fingersDown;
    ApplyTint();
}

void Button::OnPointerUp(const PointerData&) {
    if (m_fingersDown == 0) return;
    --m_fingersDown;
    ApplyTint();
}

void Button::OnPointerClick(const PointerData&) {
    if (!interactable) return;
    // A copy: a listener may replace the list (a menu rebuilding its buttons).
    const auto listeners = onClick;
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

void Button::ApplyTint() {
    if (auto* graphic = gameObject().GetComponent<Graphic>()) graphic->color = isPressed() ? pressedColor : normalColor;
}

}  // namespace gv
