#pragma once
// The character's hit points. Its death tells the whole game (OnPlayerDied) before the character's
// own listeners run, so the respawn flow and the run's counters react first, then the hands drop the
// item and the blood plays. The template sets m_destroyOnDie: nobody else removes a dead character.
//
// A fresh character may appear inside an enemy patrolling its checkpoint or the entrance. For a
// moment after it is made (spawnGraceSeconds of game time) it shrugs off every hit and blinks, so the
// player gets a chance to react. Hurtboxes it still stands in when that moment ends hit it then: a
// trigger it is already inside never reports a new entry.

#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "game/World/Health/Health.h"

namespace gv {
class Collider2D;
class SkeletonAnimation;
}  // namespace gv

class PlayerHealth : public Health {
    GV_COMPONENT(PlayerHealth)
public:
    // One dim and one bright phase of the blink: about four blinks a second.
    static constexpr float kBlinkPeriodSeconds = 0.25f;
    // How much of the character shows in the dim phase.
    static constexpr float kBlinkDimAlpha = 0.3f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerStay2D(gv::Collider2D& other) override;

    bool InSpawnGrace() const { return m_graceLeftSeconds > 0.0f; }

    // 0: hurt from the first moment.
    float spawnGraceSeconds = 0.0f;

protected:
    void Death() override;
    bool AcceptsHit(int damage, DamageType type) const override;

private:
    void EndGrace();
    void ShowBlink(bool dim);
    void HitByStayingHurtbox(gv::GameObject& hurtbox);

    float m_graceLeftSeconds = 0.0f;
    // Set for the physics step in which the grace ran out: its staying triggers count as entries.
    bool m_graceEndedThisStep = false;
    gv::Ref<gv::SkeletonAnimation> m_look;
    gv::Color m_lookTint = gv::Color::White();
    bool m_dimShown = false;
};
