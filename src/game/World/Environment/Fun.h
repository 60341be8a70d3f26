#pragma once
// A fan: turns clockwise about its centre, one turn every `m_rotationTime` seconds, for ever.

#include "engine/Core/Component.h"

class Fun : public gv::Component {
    GV_COMPONENT(Fun)
public:
    void Reflect(gv::Reflector& r) override;
    void Start() override;

    float m_rotationTime = 1.0f;
};
