#pragma once
// Thrown forward when used: the hands let go of it right after its speed is set, and the body,
// switched back on, flies off with that speed.

#include "game/World/Items/ItemBase.h"

class ThrowableItem : public ItemBase {
    GV_COMPONENT(ThrowableItem)
public:
    void Reflect(gv::Reflector& r) override;
    bool Use() override;

    // Speed of the throw toward where the character faces (x mirrored when it faces left).
    gv::Vec2 throwVelocity;

protected:
    void OnTake() override {}
    void OnPut() override {}
    void OnAwake() override;
    void Throw();

    gv::Ref<gv::Body> m_rb2D;
};
