#include "game/World/Health/Health.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"

void Health::Reflect(gv::Reflector& r) {
    r.Field("m_maxValue", m_maxValue);
    r.Field("m_destroyOnDie", m_destroyOnDie);
}

// Full points from creation, so a hit before the first frame counts from the maximum, not from 0.
void Health::Awake() {
    m_currentValue = m_maxValue;
}

void Health::Start() {
    m_started = true;
    if (!m_hitBeforeStart) m_currentValue = m_maxValue;
}

void Health::ApplyDamage(int damage, DamageType type) {
    if (!AcceptsHit(damage, type)) return;
    if (!m_started) m_hitBeforeStart = true;
    m_currentValue -= damage;  // no clamping: a negative hit heals
    DamageApplied.Invoke();
    if (m_currentValue > 0) return;
    Death();
    Died.Invoke();
    if (m_destroyOnDie) world().Destroy(&gameObject());
}
