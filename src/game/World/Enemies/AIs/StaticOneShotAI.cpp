/*
 * Turns the detector's repeatable sighting event into a single shot by means of the m_isActivated
 * latch, which OnTargetDetected sets and Reset clears.
 */
#include "game/World/Enemies/AIs/StaticOneShotAI.h"

#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/SpriteSwitcher.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

void StaticOneShotAI::Start() {
    if (!Requires({{"a detector", Detector() != nullptr}, {"a weapon", Weapon() != nullptr}})) return;
    Detector()->TargetDetected.Subscribe([this](const gv::Ref<gv::Body>&) { OnTargetDetected(); });
}

void StaticOneShotAI::OnTargetDetected() {
    if (m_isActivated) return;
    // Set before the calls below, so a sighting raised while they run returns early.
    m_isActivated = true;
    SignalOn();
    if (SpriteSwitcher* switcher = GetSpriteSwitcher()) switcher->Switch();
    Weapon()->Fire();
}

void StaticOneShotAI::Reset() {
    SignalOff();
    m_isActivated = false;
    // Reset is public and can be called on an object whose Start found no weapon, hence the null
    // check.
    if (WeaponBase* weapon = Weapon()) weapon->Reset();
}
