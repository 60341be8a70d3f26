/*
 * Alternates between floating along and standing to shoot. AIIteration, run repeatedly by the
 * base, turns at edges and starts the Prepare routine, which locks, fires between two equal waits
 * and unlocks. Notices subscribed in Start cut across this: a wall ahead turns the object, and a
 * missed target stops the routine. Lock and Unlock keep isLocked, the movement and the optional
 * pillow in step, so change them together.
 */
#include "game/World/Enemies/AIs/StandOnShootAI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/RoutineWaits.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/Movements/GravityPillow.h"
#include "game/World/Enemies/Movements/MovementBase.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

void StandOnShootAI::Reflect(gv::Reflector& r) {
    AIBase::Reflect(r);
    r.Field("prepareDelay", prepareDelay);
}

void StandOnShootAI::Start() {
    pillow = gameObject().GetComponent<GravityPillow>();
    if (!Requires({{"a detector", Detector() != nullptr},
                   {"a movement", Movement() != nullptr},
                   {"a weapon", Weapon() != nullptr},
                   {"a forward checker", GetForwardChecker() != nullptr},
                   {"a horizontal checker", GetHorizontalChecker() != nullptr}}))
        return;
    GetForwardChecker()->Detected.Subscribe([this] {
        Flip();
        SignalOff();
    });
    Detector()->TargetDetected.Subscribe([this](const gv::Ref<gv::Body>&) { SignalOn(); });
    Detector()->TargetMissed.Subscribe([this](const gv::Ref<gv::Body>&) {
        SignalOff();
        // The stopped routine never reaches its own closing Unlock, so the call below has to free
        // the object. A shot still waiting in the first delay is dropped.
        StopRoutine(kPrepare);
        Unlock();
    });
    Movement()->Move();
}

void StandOnShootAI::AIIteration() {
    // `right` is the foot on the facing side, so a miss means a drop ahead. It starts out true,
    // which prevents a turn before the first physics step.
    if (!GetHorizontalChecker()->right) Flip();
    // isLocked also covers the wait after the shot, when the weapon may already be ready again.
    if (HasTarget() && Weapon()->IsReady() && !isLocked) StartRoutine(Prepare(), kPrepare);
}

void StandOnShootAI::Lock() {
    isLocked = true;
    Movement()->Stop();
    if (GravityPillow* p = pillow.Get()) p->SetEnabled(false);
}

void StandOnShootAI::Unlock() {
    isLocked = false;
    Movement()->Move();
    if (GravityPillow* p = pillow.Get()) p->SetEnabled(true);
}

gv::Routine StandOnShootAI::Prepare() {
    Lock();  // at once, so no second Prepare starts while this one runs
    // With the default of 0.5 the shot falls 0.5 s after locking and the object moves on at 1.0 s.
    co_await gv::WaitForSeconds(prepareDelay);
    Weapon()->Fire();
    co_await gv::WaitForSeconds(prepareDelay);
    Unlock();
}
