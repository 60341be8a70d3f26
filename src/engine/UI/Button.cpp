/*
 * Pointer and focus events only change counters and flags; ApplyTint then works the colour out
 * afresh from all of them, so the order of events does not matter. A click and a choice by focus
 * both end in Submit.
 */
#include "engine/UI/Button.h"

#include <algorithm>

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

// Counts from before a disable are dropped, so an old press cannot leave the button looking held.
void Button::OnEnable() {
    m_fingersDown = 0;
    m_fingersOver = 0;
    m_tintedInteractable = interactable;
    ApplyTint();
}

void Button::Update() {
    if (interactable == m_tintedInteractable) return;
    m_tintedInteractable = interactable;
    // The release that follows then finds a count of 0 and is ignored.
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
    // A press made while not interactable was never counted, so its release must not take the
    // count below 0.
    if (m_fingersDown == 0) return;
    --m_fingersDown;
    ApplyTint();
}

void Button::OnPointerClick(const PointerData&) { Submit(); }

void Button::SetFocused(bool focused) {
    if (m_focused == focused) return;
    m_focused = focused;
    if (interactable) ApplyTint();
}

Notice<>& Button::AnyClicked() {
    static Notice<> clicked;
    return clicked;
}

void Button::Submit() {
    if (!interactable) return;
    // A copy: a listener may replace the list (a menu rebuilding its buttons).
    const auto listeners = onClick;
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
    AnyClicked().Raise();
}

void Button::SetTintColors(Color normal) {
    constexpr float kLit = 1.15f, kHeld = 0.8f;
    // A channel of 0.9 lights to 1.035, capped at 1, and darkens to 0.72; alpha is kept.
    auto scaled = [](Color c, float f) { return Color{std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; };
    normalColor = normal;
    highlightedColor = scaled(normal, kLit);
    pressedColor = scaled(normal, kHeld);
    if (interactable) ApplyTint();
}

// The first match wins: disabled, held, lit, normal.
void Button::ApplyTint() {
    auto* graphic = gameObject().GetComponent<Graphic>();
    if (!graphic) return;
    if (!interactable) graphic->color = disabledColor;
    else if (isPressed()) graphic->color = pressedColor;
    else if (m_fingersOver > 0 || m_focused) graphic->color = highlightedColor;
    else graphic->color = normalColor;
}

}  // namespace gv
