/*
 * One flag gates both updates; it starts false, so nothing moves until Move is called.
 */
#include "game/World/Enemies/Movements/MovementBase.h"

#include "engine/Core/Reflector.h"

void MovementBase::Reflect(gv::Reflector& r) { r.Field("speed", speed); }

void MovementBase::Update() {
    if (isMoving) MoveIteration();
}

void MovementBase::FixedUpdate() {
    if (isMoving) FixedMoveIteration();
}
