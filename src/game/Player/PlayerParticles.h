#pragma once
// The character's dust and blood. Landing from a fall raises dust at the feet, a jump a puff in the
// air, a wall jump a spray off the wall, and running kicks up a steady trickle; a death asks the
// scene's effects for the blood burst where the character's body was. Each emitter is set in the
// template and may be absent.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/ParticleEmitter.h"
#include "game/Player/PlayerState.h"

class PlayerHealth;

namespace Tarn {

class Player;

class PlayerParticles : public gv::Component {
    GV_COMPONENT(PlayerParticles)
public:
    // The burst comes from the middle of the body, not from the feet the object stands on (world units).
    static constexpr float kBodyCentreHeight = 0.7f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void OnStateChanged(PlayerState previous, PlayerState next);
    void OnDied();

    gv::Ref<gv::ParticleEmitter> m_wallParticle;
    gv::Ref<gv::ParticleEmitter> m_airParticle;
    gv::Ref<gv::ParticleEmitter> m_groundParticle;
    // Plays while the character runs on the ground.
    gv::Ref<gv::ParticleEmitter> m_runParticle;

private:
    static void Burst(const gv::Ref<gv::ParticleEmitter>& emitter);

    gv::Ref<PlayerHealth> m_playerHealth;
    gv::Ref<Player> m_player;
    // Two hits in one frame both report a death; the character bleeds once.
    bool m_bled = false;
};

}  // namespace Tarn
