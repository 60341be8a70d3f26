#pragma once
// A horizontal value picker: pressing or dragging sets the value from where the finger is along the
// slider's rectangle, left edge = minValue, right edge = maxValue. Its fill grows from the left edge
// to the value and its handle sits at the value.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/PointerListener.h"

namespace gv {

class RectTransform;

class Slider : public Component, public PointerListener {
    GV_COMPONENT(Slider)
public:
    bool interactable = true;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Optional: the bar from the left edge to the value, and the knob at the value (their anchors
    // are set by the slider).
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void Start() override;
    void OnPointerDown(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    bool HandlesDrag() const override { return true; }

    float value() const { return m_value; }
    // Kept between the two ends whichever way round they were given; a change is told to listeners.
    void SetValue(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

private:
    void SetFromPointer(const PointerData& data);
    void ShowValue();

    float m_value = 0.0f;
};

}  // namespace gv
