/*
 * Runs an enemy behaviour at a reduced rate and hands it the parts it works with. Awake looks the
 * parts up on the enemy's own object and keeps them as refs, the accessors read those refs, and
 * Update counts frames and calls the derived AIIteration on those the rate divides evenly.
 * Requires reads nothing but the list it is given, so callers build that list from the accessors
 * once Awake has run.
 */
#include "game/World/Enemies/AIs/AIBase.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Common/GVDebug.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/Movements/MovementBase.h"
#include "game/World/Enemies/Signal.h"
#include "game/World/Enemies/SpriteSwitcher.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

void AIBase::Reflect(gv::Reflector& r) {
    r.Field("tickRate", m_tickRate);
    r.Field("tickCount", tickCount);
}

// The refs are private and filled only here, so an override of Awake that does not call this one
// leaves the accessors answering null.
void AIBase::Awake() {
    const gv::GameObject& self = gameObject();
    detector = self.GetComponent<DetectorBase>();
    movement = self.GetComponent<MovementBase>();
    weapon = self.GetComponent<WeaponBase>();
    forwardChecker = self.GetComponent<ForwardChecker>();
    horizontalChecker = self.GetComponent<HorizontalChecker>();
    signal = self.GetComponent<Signal>();
    spriteSwitcher = self.GetComponent<SpriteSwitcher>();
    // A rate below 1 would divide by zero in the tick; decide every frame instead.
    if (m_tickRate < 1) {
        GVDebug::LogWarning(*this, "tickRate must be at least 1, using 1 on " + self.name());
        m_tickRate = 1;
    }
}

DetectorBase* AIBase::Detector() const { return detector.Get(); }
MovementBase* AIBase::Movement() const { return movement.Get(); }
WeaponBase* AIBase::Weapon() const { return weapon.Get(); }
Signal* AIBase::GetSignal() const { return signal.Get(); }
ForwardChecker* AIBase::GetForwardChecker() const { return forwardChecker.Get(); }
HorizontalChecker* AIBase::GetHorizontalChecker() const { return horizontalChecker.Get(); }
SpriteSwitcher* AIBase::GetSpriteSwitcher() const { return spriteSwitcher.Get(); }

void AIBase::Update() {
    // The count starts at 1, so with a rate of 3 the values 1 and 2 pass and 3 decides; a rate of
    // 1 decides in every frame.
    const int n = tickCount++;
    if (n % m_tickRate == 0) AIIteration();
}

void AIBase::Flip() {
    gv::Vec3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
}

void AIBase::SignalOn() {
    if (Signal* lamp = signal.Get()) lamp->Activate();
}

void AIBase::SignalOff() {
    if (Signal* lamp = signal.Get()) lamp->Deactivate();
}

bool AIBase::HasTarget() const {
    const DetectorBase* d = detector.Get();
    return d != nullptr && d->IsDetected();
}

bool AIBase::Requires(std::initializer_list<std::pair<const char*, bool>> parts) {
    std::string missing;
    for (const auto& [name, present] : parts) {
        // With a weapon and a signal absent this builds "a weapon, a signal"; the first missing
        // part gets no comma before it.
        if (!present) missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    if (missing.empty()) return true;
    // A behaviour without its parts cannot act; it stays still rather than crash the level.
    GVDebug::LogError(*this, gameObject().name() + " lacks " + missing + "; it stays idle");
    SetEnabled(false);
    return false;
}
