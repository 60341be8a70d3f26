#pragma once
// Base of what moves an enemy: a target speed that behaviours set and a switch that starts and
// stops the per-frame and per-step updates. Stopping only ends the updates; the body keeps its
// velocity until the physics (friction, gravity, collisions) changes it.

#include "engine/Core/Component.h"

class MovementBase : public gv::Component {
public:
    void Reflect(gv::Reflector& r) override;
    void Update() override;
    void FixedUpdate() override;

    void Move() { isMoving = true; }
    void Stop() { isMoving = false; }
    bool IsMoving() const { return isMoving; }

    // Target horizontal speed in world units per second; behaviours overwrite it.
    float speed = 0.0f;

protected:
    virtual void MoveIteration() = 0;       // every frame while moving
    virtual void FixedMoveIteration() = 0;  // every physics step while moving

private:
    bool isMoving = false;
};
