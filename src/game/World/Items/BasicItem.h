#pragma once
// A plain object to carry and drop (a crate, a box of parts).

#include "game/World/Items/ItemBase.h"

class BasicItem : public ItemBase {
    GV_COMPONENT(BasicItem)
public:
    bool Use() override { return true; }

protected:
    void OnTake() override {}
    void OnPut() override {}
    void OnAwake() override {}
};
