/*
 * Turns a pointer position or a key step into a value between the two ends and shows it through
 * the anchors of the fill and the handle. Pointer and key input both end in SetValue, which
 * rounds, clamps, updates the anchors and then tells the listeners. OnEnable and Start call
 * ShowValue directly, so showing a loaded value notifies no one.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"

namespace gv {

void Slider::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("minValue", minValue);
    r.Field("maxValue", maxValue);
    r.Field("wholeNumbers", wholeNumbers);
    r.Field("keyStep", keyStep);
    r.Field("value", m_value);
    r.Field("fillRect", fillRect);
    r.Field("handleRect", handleRect);
}

void Slider::OnEnable() { ShowValue(); }

void Slider::Start() { ShowValue(); }

void Slider::ShowValue() {
    // A loaded value has not passed through SetValue's clamp: with ends 5 and 10 and a value of 0
    // the share is -1, shown as 0.
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::OnPointerDown(const PointerData& data) { SetFromPointer(data); }

void Slider::OnDrag(const PointerData& data) { SetFromPointer(data); }

void Slider::SetValue(float value) {
    // std::clamp needs its ends in order; content may give a slider that runs backwards.
    if (wholeNumbers) value = std::round(value);
    const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == m_value) return;
    m_value = clamped;
    ShowValue();
    // Loops over a copy, so a listener may add or remove listeners while it is being called.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) {
        if (listener) listener(m_value);
    }
}

bool Slider::Step(int direction) {
    if (!interactable || direction == 0) return false;
    const float step = keyStep > 0.0f ? keyStep : (wholeNumbers ? 1.0f : std::fabs(maxValue - minValue) * 0.1f);
    // The ends may come in either order: right always moves toward maxValue.
    const float sign = maxValue >= minValue ? 1.0f : -1.0f;
    // With minValue 10 and maxValue 0, a right step of 1 takes 5 to 4.
    SetValue(m_value + sign * step * static_cast<float>(direction > 0 ? 1 : -1));
    return true;
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return (m_value - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(const PointerData& data) {
    if (!interactable) return;
    auto* rect = gameObject().GetComponent<RectTransform>();
    auto* canvas = gameObject().GetComponentInParent<UICanvas>();
    if (!rect || !canvas || rect->screenRect().width <= 0.0f) return;
    const Vec2 screen = canvas->ReferenceToScreen(data.positionPixels);
    const float t = std::clamp((screen.x - rect->screenRect().x) / rect->screenRect().width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace gv
