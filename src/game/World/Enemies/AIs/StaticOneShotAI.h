#pragma once
// A trap that fires once, the first time it sees a target (mines, bombs): lamp on, picture swapped,
// weapon fired. Later sightings do nothing until Reset re-arms it (bombs and mines do when they are
// thrown or taken). Needs a detector and a weapon; a lamp and a sprite switcher are optional.

#include "game/World/Enemies/AIs/AIBase.h"

class StaticOneShotAI : public AIBase {
    GV_COMPONENT(StaticOneShotAI)
public:
    void Start() override;

    // Lamp off, armed again, weapon cycle cancelled.
    void Reset();
    bool isActivated() const { return m_isActivated; }

protected:
    void AIIteration() override {}

private:
    void OnTargetDetected();

    bool m_isActivated = false;
};
