/*
 * Polls for a target and a ready weapon in each iteration instead of waiting for a detection
 * event, so a target that stays in view is shot at again after each reload.
 */
#include "game/World/Enemies/AIs/TurretAI.h"

#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

void TurretAI::Start() {
    if (!Requires({{"a detector", Detector() != nullptr}, {"a weapon", Weapon() != nullptr}})) return;
    Weapon()->Ready.Subscribe([this] { SignalOff(); });
}

void TurretAI::AIIteration() {
    if (!HasTarget() || !Weapon()->IsReady()) return;
    SignalOn();
    Weapon()->Fire();
}
