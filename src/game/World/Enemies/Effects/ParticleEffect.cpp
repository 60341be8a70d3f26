/*
 * Reflect stores the mode and reads the one matching reference; Trigger later follows the same
 * mode to play or spawn.
 */
#include "game/World/Enemies/Effects/ParticleEffect.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "game/World/Environment/Root.h"

void ParticleEffect::Reflect(gv::Reflector& r, std::string_view name, bool instantiate) {
    m_instantiate = instantiate;
    if (instantiate) {
        r.Field(name, m_template);
    } else {
        r.Field(name, m_emitter);
    }
}

void ParticleEffect::Trigger(const gv::Component& at) const {
    if (!m_instantiate) {
        if (gv::ParticleEmitter* emitter = m_emitter.Get()) emitter->Play();
        return;
    }
    if (m_template.IsNone()) return;
    // The copy is parented to the level container rather than to the component's object, so it
    // does not move with that object or go away as its child.
    gv::Instantiate(m_template.Get(), &Root::GetTransform(at.world()), at.transform().position(), 0.0f);
}
