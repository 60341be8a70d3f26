#pragma once
// The jumping frog: walks, turns at walls (while standing) and at drops deeper than `fallDistance`,
// jumps over an obstacle ahead when there is headroom above it and the diagonal to its top is free,
// and jumps whenever it sees the player and its jump is ready. Its weapon is the jump. Needs a
// detector, a movement, a weapon and both checkers; a lamp is optional.

#include "engine/Math/Vec2.h"
#include "engine/Physics/LayerSet.h"
#include "game/World/Enemies/AIs/AIBase.h"

class FrogAI : public AIBase {
    GV_COMPONENT(FrogAI)
public:
    // A diagonal probe shorter than this has no direction.
    static constexpr float kNoDirectionLength = 1e-5f;

    void Reflect(gv::Reflector& r) override;
    void Start() override;

    // There is ground within `fallDistance` below the ledge probe.
    bool CheckFall() const;
    // An obstacle ahead that can be jumped: something within `jumpForwardDistance`, nothing within
    // `jumpUppDistance` overhead, and a free diagonal to the obstacle's top.
    bool CheckJump() const;

protected:
    void AIIteration() override;

private:
    void OnWall();

    gv::Vec2 fallOffset;  // local origin of the ledge probe
    float fallDistance = 0.0f;
    float jumpForwardDistance = 0.0f;
    float jumpUppDistance = 0.0f;
    gv::LayerSet layerMask;  // what the frog's own probes hit
};
