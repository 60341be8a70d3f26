#pragma once
// A free chest: it breathes until the character walks into it, then it is recorded as opened in the
// progress, shows the chest dialog when the interface has one, and goes.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class Chest : public gv::Component {
    GV_COMPONENT(Chest)
public:
    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;

    int32_t id = 0;
    gv::Ref<gv::GameObject> content;
};
