#include "engine/Render/ParticleTrail.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/ParticleEmitter.h"

namespace gv {

namespace {
// A move longer than this in one frame is a teleport (a respawn), not a run: no particles fill it.
constexpr float kTeleportUnits = 4.0f;
}  // namespace

void ParticleTrail::Reflect(Reflector& r) {
    r.Field("spacing", m_spacingUnits);
    if (r.IsReading()) m_spacingUnits = std::max(m_spacingUnits, 0.01f);
}

void ParticleTrail::Awake() { m_emitter = gameObject().GetComponent<ParticleEmitter>(); }

void ParticleTrail::Update() { Follow(); }

void ParticleTrail::Follow() {
    const Vec3 here3 = transform().position();
    const Vec2 here{here3.x, here3.y};
    if (!m_started) {
        m_started = true;
        m_last = here;
        return;
    }
    const float moved = (here - m_last).Length();
    m_last = here;
    if (!m_emitter || moved > kTeleportUnits) return;
    m_carriedUnits += moved;
    const int due = static_cast<int>(m_carriedUnits / m_spacingUnits);
    m_carriedUnits -= static_cast<float>(due) * m_spacingUnits;
    m_emitter->Emit(std::min(due, kMaxPerFrame));
}

}  // namespace gv
