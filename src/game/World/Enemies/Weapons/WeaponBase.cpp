#include "game/World/Enemies/Weapons/WeaponBase.h"

#include "engine/Core/RoutineWaits.h"

namespace {

gv::Routine WaitOneFrame() { co_await gv::NextFrame(); }
gv::Routine WaitGameSeconds(float seconds) { co_await gv::WaitForSeconds(seconds); }

// A wait of no time would end within the frame it began (a Fire from Update would shoot in that
// same frame); the cycle's steps always belong to a later frame. Two small routines rather than one
// with both waits: clang 14's optimizer crashes on a routine that awaits either kind.
gv::Routine WaitAtLeastAFrame(float seconds) {
    return seconds > 0.0f ? WaitGameSeconds(seconds) : WaitOneFrame();
}

}  // namespace

void WeaponBase::Reflect(gv::Reflector& r) {
    r.Field("reloadTime", reloadTime);
    r.Field("activationDelay", activationDelay);
}

void WeaponBase::OnEnable() {
    // Switching the object off (activity culling does it to distant enemies) ends its routines; a
    // cycle cut that way would otherwise leave the weapon never ready again.
    if (!isReady && !IsRoutineRunning(m_cycle)) isReady = true;
}

void WeaponBase::Fire() {
    if (!isReady) return;
    m_cycle = StartRoutine(FireCycle());
}

void WeaponBase::Reset() {
    StopAllRoutines();
    m_cycle = {};
    isReady = true;
}

gv::Routine WeaponBase::FireCycle() {
    isReady = false;
    co_await WaitAtLeastAFrame(activationDelay);
    Shot();
    Activated.Invoke();
    co_await WaitAtLeastAFrame(reloadTime);
    isReady = true;
    Ready.Invoke();
}
