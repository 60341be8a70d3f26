/*
 * Reduces the fingers tracked on the area to one axis value: each pointer callback updates
 * m_fingers, and Feed then writes m_value or zero at once. OnEnable publishes the axis and
 * OnDisable withdraws it.
 */
#include "game/Player/SimpleAxis.h"

#include "engine/Core/Reflector.h"
#include "engine/Input/OnScreenControls.h"
#include "engine/Input/TouchArea.h"

void SimpleAxis::Reflect(gv::Reflector& r) {
    r.Field("m_axisName", m_axisName);
    r.Field("m_value", m_value);
    r.Field("m_overlapInput", m_overlapInput);
}

void SimpleAxis::OnEnable() {
    if (!m_virtualAxis) m_virtualAxis = std::make_shared<gv::VirtualAxis>(m_axisName);
    m_fingers.SetMode(m_overlapInput ? gv::TouchMode::EnterLeave : gv::TouchMode::PressRelease);
    // Starting with no fingers and a zero value keeps a press from before the last disable out of
    // the newly registered axis.
    m_fingers.Clear();
    m_virtualAxis->Update(0.0f);
    gv::OnScreenControls::Shared().Register(m_virtualAxis);
}

void SimpleAxis::OnDisable() {
    m_fingers.Clear();
    // Zeroed before it is unregistered, so whoever still shares the axis reads no input.
    m_virtualAxis->Update(0.0f);
    gv::OnScreenControls::Shared().Unregister(m_virtualAxis);
}

void SimpleAxis::Update() {
    gv::ReleaseLiftedFingers(m_fingers);
    Feed();
}

void SimpleAxis::Feed() { m_virtualAxis->Update(m_fingers.active() ? m_value : 0.0f); }

void SimpleAxis::OnPointerDown(const gv::PointerData& data) {
    m_fingers.OnPointerDown(data);
    Feed();
}

void SimpleAxis::OnPointerUp(const gv::PointerData& data) {
    m_fingers.OnPointerUp(data);
    Feed();
}

void SimpleAxis::OnPointerEnter(const gv::PointerData& data) {
    m_fingers.OnPointerEnter(data);
    Feed();
}

void SimpleAxis::OnPointerExit(const gv::PointerData& data) {
    m_fingers.OnPointerExit(data);
    Feed();
}
