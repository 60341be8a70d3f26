#include "game/World/Health/PlayerHealth.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "game/Messenger/Messenger.h"
#include "game/World/Health/DamageDealer.h"

void PlayerHealth::Reflect(gv::Reflector& r) {
    Health::Reflect(r);
    r.Field("spawnGraceSeconds", spawnGraceSeconds);
}

// The grace starts with the object, before its first frame: a hurtbox it appears in is met in the
// very first physics step.
void PlayerHealth::Awake() {
    Health::Awake();
    m_graceLeftSeconds = spawnGraceSeconds > 0.0f ? spawnGraceSeconds : 0.0f;
}

// Counted in physics steps, which only run while game time passes: a paused game keeps the grace.
void PlayerHealth::FixedUpdate() {
    m_graceEndedThisStep = false;
    if (!InSpawnGrace()) return;
    m_graceLeftSeconds -= gv::Time::DeltaTime();
    if (!InSpawnGrace()) EndGrace();
}

void PlayerHealth::Update() {
    if (!InSpawnGrace()) return;
    const float elapsedSeconds = spawnGraceSeconds - m_graceLeftSeconds;
    const float phase = std::fmod(elapsedSeconds, kBlinkPeriodSeconds) / kBlinkPeriodSeconds;
    ShowBlink(phase < 0.5f);
}

void PlayerHealth::EndGrace() {
    m_graceLeftSeconds = 0.0f;
    m_graceEndedThisStep = true;
    ShowBlink(false);
}

// The look is found when first needed (the character's rig is a child the template adds); its
// own tint is kept and put back exactly.
void PlayerHealth::ShowBlink(bool dim) {
    if (dim == m_dimShown) return;
    if (dim && !m_look) {
        m_look = gameObject().GetComponentInChildren<gv::SkeletonAnimation>();
        if (!m_look) return;
    }
    if (!m_look) {
        m_dimShown = false;
        return;
    }
    if (dim) {
        m_lookTint = m_look->color();
        m_look->SetColor(m_lookTint.WithAlpha(m_lookTint.a * kBlinkDimAlpha));
    } else {
        m_look->SetColor(m_lookTint);
    }
    m_dimShown = dim;
}

void PlayerHealth::OnTriggerStay2D(gv::Collider2D& other) {
    if (!m_graceEndedThisStep) return;
    // Whoever would have heard the entry: the trigger's object and the object of its body.
    gv::GameObject& own = other.gameObject();
    HitByStayingHurtbox(own);
    gv::Rigidbody2D* body = other.attachedRigidbody();
    if (body && &body->gameObject() != &own) HitByStayingHurtbox(body->gameObject());
}

void PlayerHealth::HitByStayingHurtbox(gv::GameObject& hurtbox) {
    DamageDealer* dealer = hurtbox.GetComponent<DamageDealer>();
    if (!dealer || !dealer->isActiveAndEnabled() || !dealer->onTriggerEnter2D) return;
    dealer->ApplyDamage(gameObject().GetComponent<gv::Body>());
}

// Heals (negative hits) still land during the grace; only harm is refused.
bool PlayerHealth::AcceptsHit(int damage, DamageType /*type*/) const { return damage <= 0 || !InSpawnGrace(); }

void PlayerHealth::Death() {
    Messenger::Invoke(Events::OnPlayerDied);
}
