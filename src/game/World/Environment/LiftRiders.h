#pragma once
// The area on top of a lift's platform: bodies that enter it ride the lift until they leave.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class LiftEngine;

class LiftRiders : public gv::Component {
    GV_COMPONENT(LiftRiders)
public:
    void Reflect(gv::Reflector& r) override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;
    void OnTriggerExit2D(gv::Collider2D& other) override;

    gv::Ref<LiftEngine> m_engine;
};
