#pragma once
// Carried in front of the character. It does nothing by itself: its collider, on the "Item" layer
// that projectiles collide with, is the shield.

#include "game/World/Items/ItemBase.h"

class Shield : public ItemBase {
    GV_COMPONENT(Shield)
public:
    bool Use() override { return true; }

protected:
    void OnTake() override {}
    void OnPut() override {}
    void OnAwake() override {}
};
