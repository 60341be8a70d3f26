#pragma once
// The fixed turret: fires whenever it sees a target and its weapon is ready. Its lamp lights at the
// shot and goes out when the weapon has reloaded, so the player can read the gap between shots.
// Needs a detector and a weapon; the lamp is optional.

#include "game/World/Enemies/AIs/AIBase.h"

class TurretAI : public AIBase {
    GV_COMPONENT(TurretAI)
public:
    void Start() override;

protected:
    void AIIteration() override;
};
