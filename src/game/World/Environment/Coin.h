#pragma once
// A coin: the first collider to enter its trigger (only the character can) collects it. The run
// manager counts it; a burst of gold and the coin's chime are left behind where it was.

#include "engine/Core/Component.h"
#include "game/World/Enemies/Effects/ParticleEffect.h"

class Coin : public gv::Component {
    GV_COMPONENT(Coin)
public:
    void Reflect(gv::Reflector& r) override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;

private:
    ParticleEffect m_coinParticle;
};
