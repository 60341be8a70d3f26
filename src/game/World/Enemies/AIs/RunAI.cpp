/*
 * Switches an enemy between a walking and a running speed. Start hooks the events and sets it
 * walking; a detection starts the run, and losing the target starts RunInertia, which ends the run
 * after a delay. A turn or a new detection stops that pending routine before setting its own
 * speed.
 */
#include "game/World/Enemies/AIs/RunAI.h"

#include "engine/Core/Reflector.h"
#include "engine/Core/RoutineWaits.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/Movements/MovementBase.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

void RunAI::Reflect(gv::Reflector& r) {
    AIBase::Reflect(r);
    r.Field("walkSpeed", walkSpeed);
    r.Field("runSpeed", runSpeed);
    r.Field("inertiaTime", inertiaTime);
}

void RunAI::Start() {
    if (!Requires({{"a detector", Detector() != nullptr},
                   {"a movement", Movement() != nullptr},
                   {"a forward checker", GetForwardChecker() != nullptr}}))
        return;
    GetForwardChecker()->Detected.Subscribe([this] { TurnBack(); });
    Detector()->TargetDetected.Subscribe([this](const gv::Ref<gv::Body>&) { OnTargetDetected(); });
    Detector()->TargetMissed.Subscribe([this](const gv::Ref<gv::Body>&) { StartRoutine(RunInertia(), kRunInertia); });
    Movement()->speed = walkSpeed;
    Movement()->Move();
}

void RunAI::AIIteration() {
    const HorizontalChecker* below = GetHorizontalChecker();
    if (below != nullptr && !below->right) TurnBack();  // the front foot finds no ground
}

void RunAI::TurnBack() {
    StopRoutine(kRunInertia);
    Movement()->speed = walkSpeed;
    Flip();
    SignalOff();
}

void RunAI::OnTargetDetected() {
    // Without this stop, a wait left from the last loss would cut the new run short: with an
    // inertia of 1 second, a target lost at 0 and seen again at 0.6 would have the enemy walking
    // at 1.0.
    StopRoutine(kRunInertia);
    Movement()->speed = runSpeed;
    if (WeaponBase* weapon = Weapon()) weapon->Fire();
    SignalOn();
}

gv::Routine RunAI::RunInertia() {
    co_await gv::WaitForSeconds(inertiaTime);
    Movement()->speed = walkSpeed;
    SignalOff();
}
