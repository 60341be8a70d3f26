#pragma once
// An on-screen touch area: an interface element that feeds a named virtual button ("Jump") or a fixed
// value into a named virtual axis ("Horizontal") while fingers hold it. Put it beside a RectTransform
// and an Image (its picture and what pointers hit) under a UICanvas.
//
//     {"type": "TouchArea", "fields": {"control": "Button", "name": "Jump", "mode": "PressRelease"}}
//     {"type": "TouchArea", "fields": {"control": "Axis", "name": "Horizontal", "value": -1,
//                                      "mode": "EnterLeave"}}

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Reflector.h"
#include "engine/Input/TouchFingers.h"
#include "engine/Input/VirtualAxis.h"
#include "engine/Input/VirtualButton.h"
#include "engine/UI/PointerListener.h"

namespace gv {

enum class TouchControl { Button, Axis };

}  // namespace gv

GV_ENUM_NAMES(gv::TouchControl, "Button", "Axis");

namespace gv {

class TouchArea : public Component, public PointerListener {
    GV_COMPONENT(TouchArea)
public:
    TouchControl control = TouchControl::Button;
    std::string name = "Jump";
    float value = 1.0f;  // what an axis reads while the area is held
    TouchMode mode = TouchMode::PressRelease;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;

    bool held() const { return m_fingers.active(); }

private:
    void Apply();

    TouchFingers m_fingers;
    std::shared_ptr<VirtualAxis> m_axis;
    std::shared_ptr<VirtualButton> m_button;
};

// Lifts fingers that were let go while over the area without leaving it (the mouse does not leave the
// screen when its button comes up): called once a frame by the areas that follow sliding fingers.
void ReleaseLiftedFingers(TouchFingers& fingers);

}  // namespace gv
