#pragma once
// Hit points of anything that can be destroyed: the character, enemies, turrets, exploding objects.
// Each hit subtracts whole points; a hit that leaves the points at or below zero runs the death
// sequence (Death, then the Died listeners, then removal if configured). There is no dead state: a
// further hit on an object that still exists runs the sequence again, which is why two hits in one
// frame both reach the listeners (removal waits for the end of the frame).

#include "engine/Core/Component.h"
#include "game/Common/CallbackList.h"
#include "game/World/Health/DamageType.h"

class Health : public gv::Component {
    GV_COMPONENT(Health)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void ApplyDamage(int damage, DamageType type);
    int Value() const { return m_currentValue; }

    int maxValue() const { return m_maxValue; }
    void SetMaxValue(int points) { m_maxValue = points; }
    bool destroyOnDie() const { return m_destroyOnDie; }
    void SetDestroyOnDie(bool destroy) { m_destroyOnDie = destroy; }

    // After every hit.
    CallbackList<> DamageApplied;
    // When a hit leaves the points at or below zero, after Death().
    CallbackList<> Died;

protected:
    virtual void Death() {}
    // Whether a hit lands at all; a refused hit changes nothing and tells nobody.
    virtual bool AcceptsHit(int /*damage*/, DamageType /*type*/) const { return true; }

private:
    int m_maxValue = 1;
    bool m_destroyOnDie = false;
    int m_currentValue = 0;
    // A hit can land between creation and the first frame (a weapon firing at a fresh object): the
    // first frame then must not heal it back to full.
    bool m_hitBeforeStart = false;
    bool m_started = false;
};
