#pragma once
// A module, one of the three of a level: collected like a coin, counted by the run manager and kept
// with the level's record when the level is finished.

#include "engine/Core/Component.h"
#include "game/World/Enemies/Effects/ParticleEffect.h"

class Module : public gv::Component {
    GV_COMPONENT(Module)
public:
    void Reflect(gv::Reflector& r) override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;

private:
    ParticleEffect m_moduleParticle;
};
