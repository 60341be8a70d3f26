#pragma once
// A horizontal value picker: pressing or dragging sets the value from where the finger is along the
// slider's rectangle, left edge = minValue, right edge = maxValue. Its fill grows from the left edge
// to the value and its handle sits at the value. With the focus on it, left and right step it.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/PointerListener.h"
#include "engine/UI/Selectable.h"

namespace gv {

class RectTransform;

class Slider : public Component, public PointerListener, public Selectable {
    GV_COMPONENT(Slider)
public:
    bool interactable = true;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Values are whole numbers (a setting with steps); a step of the keys is then 1.
    bool wholeNumbers = false;
    // How far one key step moves the value; 0: a tenth of the range (1 for whole numbers).
    float keyStep = 0.0f;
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

    bool IsInteractable() const override { return interactable; }
    // Choosing a slider does nothing: left and right change it.
    void Submit() override {}
    bool Step(int direction) override;
    std::string_view ReportKind() const override { return "slider"; }
    int ReportRank() const override { return 1; }
    std::optional<float> ReportValue() const override { return m_value; }

private:
    void SetFromPointer(const PointerData& data);
    void ShowValue();

    float m_value = 0.0f;
};

}  // namespace gv
