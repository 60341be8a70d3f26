#pragma once
// A missile that flies along its up axis and turns toward its target, harder the more it is off
// course. Its proximity fuse arms after `combatDelay`; from then on the first target its own
// detector acquires sets it off, and it goes off after `autoExplosionTime` in any case. It has no
// push, only the blast's damage.

#include "engine/Core/TemplateRef.h"
#include "engine/Physics/LayerSet.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/ParticleEmitter.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Health/DamageDealer.h"

class HomingMissile : public gv::Component {
    GV_COMPONENT(HomingMissile)
public:
    // Seconds the view shakes when it goes off.
    static constexpr float kShakeSeconds = 0.75f;
    // Closer than this (world units) the missile is on its target and has no direction to it.
    static constexpr float kMinimumAimDistance = 1e-5f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // What it steers toward (set by the launcher); none flies straight without propulsion of its own.
    gv::GameObject* Target() const { return m_target.Get(); }
    void SetTarget(gv::GameObject* target) { m_target = target; }
    bool isCombat() const { return m_isCombat; }

    void Detonate();

private:
    gv::Routine DelayedDetonate(float seconds);
    gv::Routine Combat(float seconds);

    // Flight speed along the up axis, units per second; turning gain, degrees per second at a right angle.
    float speed = 5.0f;
    float rotatingSpeed = 200.0f;
    float autoExplosionTime = 5.0f;
    float explodeRadius = 3.0f;
    gv::LayerSet explosionMask;
    gv::LayerSet obstacleMask;
    gv::TemplateRef trailTemplate;
    float combatDelay = 0.25f;
    gv::TemplateRef explosionParticle;

    bool m_isCombat = false;
    bool m_detonated = false;
    gv::Ref<gv::GameObject> m_trail;
    gv::Ref<gv::ParticleEmitter> trainParticle;
    gv::Ref<gv::Body> rb2D;
    gv::Ref<DetectorBase> detector;
    gv::Ref<DamageDealer> damageDealer;
    gv::Ref<gv::GameObject> m_target;
};
