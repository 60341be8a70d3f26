/*
 * Answers the character's state changes and death with particles. Start subscribes to Player and
 * PlayerHealth separately, so either may be absent without silencing the other. State changes
 * drive the object's own emitters, while blood is requested from the scene's shared effects.
 */
#include "game/Player/PlayerParticles.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Effects/SceneEffects.h"
#include "game/Player/Player.h"
#include "game/World/Health/PlayerHealth.h"

namespace Tarn {

void PlayerParticles::Reflect(gv::Reflector& r) {
    r.Field("m_wallParticle", m_wallParticle);
    r.Field("m_airParticle", m_airParticle);
    r.Field("m_groundParticle", m_groundParticle);
    r.Field("m_runParticle", m_runParticle);
}

void PlayerParticles::Awake() {
    m_playerHealth = gameObject().GetComponent<PlayerHealth>();
    m_player = gameObject().GetComponent<Player>();
}

void PlayerParticles::Start() {
    if (PlayerHealth* health = m_playerHealth.Get()) health->Died.Subscribe(*this, [this] { OnDied(); });
    if (Player* player = m_player.Get()) {
        player->onStateChanged.Subscribe(
            *this, [this](PlayerState previous, PlayerState next) { OnStateChanged(previous, next); });
    }
}

// An emitter left unset is skipped.
void PlayerParticles::Burst(const gv::Ref<gv::ParticleEmitter>& emitter) {
    if (gv::ParticleEmitter* particles = emitter.Get()) particles->Play();
}

void PlayerParticles::OnStateChanged(PlayerState previous, PlayerState next) {
    // Checked on every change, so leaving Running for any other state stops the trickle.
    if (gv::ParticleEmitter* run = m_runParticle.Get()) {
        if (next == PlayerState::Running)
            run->Play();
        else
            run->Stop();
    }
    switch (next) {
        case PlayerState::Standing:
        case PlayerState::Running:
            // Touching down at a run raises the same dust as a standing landing.
            if (previous == PlayerState::Falling) Burst(m_groundParticle);
            break;
        case PlayerState::Jumping:
        // Player uses this state for running ground jumps as well as air jumps, so both raise the
        // puff.
        case PlayerState::SecondJumping:
            Burst(m_airParticle);
            break;
        case PlayerState::WallJumping:
            Burst(m_wallParticle);
            break;
        default:
            break;
    }
}

void PlayerParticles::OnDied() {
    // The flag is set before the effects are looked up, so a death without them also counts as the
    // one burst.
    if (m_bled) return;
    m_bled = true;
    SceneEffects* effects = SceneEffects::SceneInstance();
    if (!effects) return;
    const gv::Vec3 feet = transform().position();
    // With the feet at height 2, the blood appears at 2.7.
    effects->PlayBlood({feet.x, feet.y + kBodyCentreHeight, feet.z});
}

}  // namespace Tarn
