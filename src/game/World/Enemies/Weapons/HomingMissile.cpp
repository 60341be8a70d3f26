/*
 * Steers toward a target in physics steps and ends in a single blast. Start launches two timers
 * side by side: one sets the combat flag, the other detonates when its time runs out, whatever the
 * flag says. A detection detonates only once the flag is set.
 */
#include "game/World/Enemies/Weapons/HomingMissile.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/RoutineWaits.h"
#include "engine/Core/World.h"
#include "game/World/Enemies/Weapons/Blast.h"
#include "game/World/Environment/Root.h"

void HomingMissile::Reflect(gv::Reflector& r) {
    r.Field("speed", speed);
    r.Field("rotatingSpeed", rotatingSpeed);
    r.Field("autoExplosionTime", autoExplosionTime);
    r.Field("explodeRadius", explodeRadius);
    r.Field("explosionMask", explosionMask);
    r.Field("obstacleMask", obstacleMask);
    r.Field("trailTemplate", trailTemplate);
    r.Field("combatDelay", combatDelay);
    r.Field("explosionParticle", explosionParticle);
}

void HomingMissile::Awake() {
    rb2D = gameObject().GetComponent<gv::Body>();
    detector = gameObject().GetComponent<DetectorBase>();
    damageDealer = gameObject().GetComponent<DamageDealer>();
}

void HomingMissile::Start() {
    if (detector) {
        detector->TargetDetected.Subscribe([this](const gv::Ref<gv::Body>&) {
            // A detection before combat is dropped, not stored for later.
            if (m_isCombat) Detonate();
        });
    }
    if (trailTemplate) {
        // The trail lives under the root, not the missile, so FixedUpdate has to move it along.
        gv::GameObject* trail = gv::Instantiate(trailTemplate.Get(), &Root::GetTransform(world()),
                                                transform().position(), transform().rotation());
        m_trail = trail;
        trainParticle = trail->GetComponentInChildren<gv::ParticleEmitter>();
    }
    StartRoutine(DelayedDetonate(autoExplosionTime));
    StartRoutine(Combat(combatDelay));
}

void HomingMissile::FixedUpdate() {
    if (gv::GameObject* trail = m_trail.Get()) trail->transform().SetPosition(transform().position());
    if (!rb2D) return;
    gv::GameObject* target = m_target.Get();
    // Without a target only the turning stops; the velocity is left as it was, so the missile
    // coasts.
    if (!target || target->IsDestroying()) {
        rb2D->SetAngularVelocity(0.0f);
        return;
    }
    // Points from the target back to the missile. Heading (0, 1) with the target to the right
    // gives (-1, 0) and a sine of -1: with a positive rotatingSpeed, a clockwise turn toward it.
    const gv::Vec3 fromTarget = transform().position() - target->transform().position();
    gv::Vec2 a(fromTarget.x, fromTarget.y);
    // Too close to aim, the zero vector avoids dividing by almost nothing and gives no turn.
    a = a.Length() <= kMinimumAimDistance ? gv::Vec2() : a / a.Length();
    const gv::Vec2 u = transform().up();
    // The sine of the angle between the heading and the way to the target: none when on course or
    // right away from it, full at a right angle.
    rb2D->SetAngularVelocity((a.x * u.y - a.y * u.x) * rotatingSpeed);
    rb2D->SetVelocity(u * speed);
}

void HomingMissile::Detonate() {
    // Timer and detector can both arrive here; the first call wins, marked before any damage goes
    // out.
    if (m_detonated) return;
    m_detonated = true;
    const gv::Vec3 center = transform().position();
    Blast::ShakeCamera(kShakeSeconds);
    if (damageDealer) Blast::Damage(center, explodeRadius, explosionMask, obstacleMask, *damageDealer);
    // Destroying the missile does not remove the separate trail object, so its emitter is stopped
    // here.
    if (trainParticle) trainParticle->Stop();
    if (explosionParticle) gv::Instantiate(explosionParticle.Get(), &Root::GetTransform(world()), center, 0.0f);
    world().Destroy(&gameObject());
}

gv::Routine HomingMissile::DelayedDetonate(float seconds) {
    co_await gv::WaitForSeconds(seconds);
    Detonate();
}

gv::Routine HomingMissile::Combat(float seconds) {
    co_await gv::WaitForSeconds(seconds);
    m_isCombat = true;
}
