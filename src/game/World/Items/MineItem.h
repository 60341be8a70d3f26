#pragma once
// A mine the player carries and sets down: taking it re-arms its one-shot trigger and points its
// sensor at the mine's own target layers (enemies, once the player has it), so it goes off on the
// first of them that comes near after it is set down.

#include "engine/Physics/LayerSet.h"
#include "game/World/Enemies/AIs/StaticOneShotAI.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Items/ItemBase.h"

class MineItem : public ItemBase {
    GV_COMPONENT(MineItem)
public:
    void Reflect(gv::Reflector& r) override;
    bool Use() override { return true; }

protected:
    void OnTake() override;
    void OnPut() override {}
    void OnAwake() override;

private:
    // What the mine reacts to once taken (set in the scene).
    gv::LayerSet targetMask;
    gv::Ref<DetectorBase> detector;
    gv::Ref<StaticOneShotAI> staticOneShotAi;
};
