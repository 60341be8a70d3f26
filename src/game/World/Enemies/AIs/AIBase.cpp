#include "game/World/Enemies/AIs/AIBase.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Common/GVDebug.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/Movements/MovementBase.h"
#include "game/World/Enemies/SpriteSwitcher.h"

void AIBase::Reflect(gv::Reflector& r) {
    r.Field("tickRate", m_tickRate);
    r.Field("tickCount", tickCount);
}

void AIBase::Awake() {
    const gv::GameObject& self = gameObject();
    detector = self.GetComponent<DetectorBase>();
    movement = self.GetComponent<MovementBase>();
    forwardChecker = self.GetComponent<ForwardChecker>();
    horizontalChecker = self.GetComponent<HorizontalChecker>();
    spriteSwitcher = self.GetComponent<SpriteSwitcher>();
    // A rate below 1 would divide by zero in the tick; decide every frame instead.
    if (m_tickRate < 1) {
        GVDebug::LogWarning(*this, "tickRate must be at least 1, using 1 on " + self.name());
        m_tickRate = 1;
    }
}

DetectorBase* AIBase::Detector() const { return detector.Get(); }
MovementBase* AIBase::Movement() const { return movement.Get(); }
ForwardChecker* AIBase::GetForwardChecker() const { return forwardChecker.Get(); }
HorizontalChecker* AIBase::GetHorizontalChecker() const { return horizontalChecker.Get(); }
SpriteSwitcher* AIBase::GetSpriteSwitcher() const { return spriteSwitcher.Get(); }

void AIBase::Update() {
    const int n = tickCount++;
    if (n % m_tickRate == 0) AIIteration();
}

void AIBase::Flip() {
    gv::Vec3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
}
