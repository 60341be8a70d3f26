#pragma once
// The patrolling runner: walks, turns at walls and ledges, and sprints while it sees the player,
// keeping the sprint up for `inertiaTime` seconds after losing sight of them unless a wall or a
// ledge turns it first. Needs a detector, a movement and a forward checker; a weapon (fired when the
// player is first seen), a horizontal checker (for ledges) and a lamp are optional.

#include "engine/Core/Routine.h"
#include "game/World/Enemies/AIs/AIBase.h"

class RunAI : public AIBase {
    GV_COMPONENT(RunAI)
public:
    static constexpr float kDefaultWalkSpeed = 3.0f;
    static constexpr float kDefaultRunSpeed = 6.0f;
    static constexpr float kDefaultInertiaTimeSeconds = 1.0f;
    static constexpr const char* kRunInertia = "RunInertia";

    void Reflect(gv::Reflector& r) override;
    void Start() override;

protected:
    void AIIteration() override;

private:
    // Back to the patrol, facing the other way (a wall or a ledge ahead).
    void TurnBack();
    void OnTargetDetected();
    gv::Routine RunInertia();

    float walkSpeed = kDefaultWalkSpeed;
    float runSpeed = kDefaultRunSpeed;
    float inertiaTime = kDefaultInertiaTimeSeconds;
};
