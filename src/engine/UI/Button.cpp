#include "engine/UI/Button.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/Graphic.h"

namespace gv {

void Button::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("normalColor", normalColor);
    r.Field("highlightedColor", highlightedColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
}

void Button::OnEnable() {
    m_fingersDown = 0;
    m_fingersOver = 0;
    m_tintedInteractable = interactable;
    ApplyTint();
}

void Button::Update() {
    if (interactable == m_tintedInteractable) return;
    m_tintedInteractable = interactable;
    if (!interactable) m_fingersDown = 0;
    ApplyTint();
}

void Button::OnPointerEnter(const PointerData&) {
    ++m_fingersOver;
    if (interactable) ApplyTint();
}

void Button::OnPointerExit(const PointerData&) {
    if (m_fingersOver > 0) --m_fingersOver;
    if (interactable) ApplyTint();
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
    auto* graphic = gameObject().GetComponent<Graphic>();
    if (!graphic) return;
    if (!interactable) graphic->color = disabledColor;
    else if (isPressed()) graphic->color = pressedColor;
    else if (m_fingersOver > 0) graphic->color = highlightedColor;
    else graphic->color = normalColor;
}

}  // namespace gv
