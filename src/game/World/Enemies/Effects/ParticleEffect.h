#pragma once
// One particle field of the feedback components (weapon, damage and health effects). Its content is
// read by the component's instantiate flag: with the flag off it names an emitter of the same file
// ("Gun/Sparks"), played in place; with it on it names a particle template, of which a copy is
// spawned at the component's place, unrotated, under the level container. Null: no particles.
//
//     void Reflect(gv::Reflector& r) override {
//         r.Field("instantiateParticles", instantiateParticles);   // first: it decides the reading
//         fireParticle.Reflect(r, "fireParticle", instantiateParticles);
//     }

#include <string_view>

#include "engine/Core/TemplateRef.h"
#include "engine/Render/ParticleEmitter.h"

class ParticleEffect {
public:
    void Reflect(gv::Reflector& r, std::string_view name, bool instantiate);
    // Plays the emitter, or spawns the template at `at`'s world position; nothing when none.
    void Trigger(const gv::Component& at) const;

    bool IsNone() const { return !m_emitter && m_template.IsNone(); }

private:
    bool m_instantiate = false;
    gv::Ref<gv::ParticleEmitter> m_emitter;
    gv::TemplateRef m_template;
};
