#pragma once
// An on-screen touch area that feeds a fixed value into a named virtual axis while it is held: the
// left and right areas of a level's controls ("Horizontal" at -1 and +1).
//
// With m_overlapInput a pressed finger counts while it is over the area, so a thumb slid from the left
// area onto the right one turns the character without lifting; without it the area holds from press
// to release.

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Input/TouchFingers.h"
#include "engine/Input/VirtualAxis.h"
#include "engine/UI/PointerListener.h"

class SimpleAxis : public gv::Component, public gv::PointerListener {
    GV_COMPONENT(SimpleAxis)
public:
    void Reflect(gv::Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const gv::PointerData& data) override;
    void OnPointerUp(const gv::PointerData& data) override;
    void OnPointerEnter(const gv::PointerData& data) override;
    void OnPointerExit(const gv::PointerData& data) override;

    const std::string& axisName() const { return m_axisName; }
    float value() const { return m_value; }
    bool overlapInput() const { return m_overlapInput; }

private:
    void Feed();

    std::string m_axisName = "Horizontal";
    float m_value = 0.0f;
    bool m_overlapInput = false;
    std::shared_ptr<gv::VirtualAxis> m_virtualAxis;  // made the first time the area is enabled
    gv::TouchFingers m_fingers;
};
