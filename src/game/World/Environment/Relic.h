#pragma once
// A relic for the gallery. Each has its number in the relic catalogue; one that the progress records
// as found is gone from the level from the start, so it can be found only once.

#include <cstdint>

#include "engine/Core/Component.h"
#include "game/World/Enemies/Effects/ParticleEffect.h"

namespace World::Environment {

class Relic : public gv::Component {
    GV_COMPONENT(Relic)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;

    int32_t id = 0;

private:
    ParticleEffect m_relicParticle;
};

}  // namespace World::Environment
