#pragma once
// The hovering gunship: floats along on its pillow, turns at walls and drops, and when it sees the
// player with its gun ready it locks: stops, lets the pillow go (so it sets down), fires after
// `prepareDelay`, waits as long again and floats on. Losing the player ends the lock at once. Needs
// a detector, a movement, a weapon and both checkers; a pillow and a lamp are optional.

#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "game/World/Enemies/AIs/AIBase.h"

class GravityPillow;

class StandOnShootAI : public AIBase {
    GV_COMPONENT(StandOnShootAI)
public:
    static constexpr float kDefaultPrepareDelaySeconds = 0.5f;
    static constexpr const char* kPrepare = "Prepare";

    void Reflect(gv::Reflector& r) override;
    void Start() override;

    bool isLocked = false;  // true while standing to shoot

protected:
    void AIIteration() override;

private:
    void Lock();
    void Unlock();
    gv::Routine Prepare();

    float prepareDelay = kDefaultPrepareDelaySeconds;
    gv::Ref<GravityPillow> pillow;
};
