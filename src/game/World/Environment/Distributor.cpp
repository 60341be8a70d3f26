/*
 * A single routine, begun in Start, polls the last object made and calls Create when it is gone or
 * too far away. The reference to that object is the only state, and Create replaces it, so a
 * carried object is no longer watched afterwards.
 */
#include "game/World/Environment/Distributor.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/WaitForSeconds.h"
#include "game/World/Environment/Root.h"

void Distributor::Reflect(gv::Reflector& r) {
    r.Field("m_template", m_template);
    r.Field("m_spawn", m_spawn);
    r.Field("m_maxSpawnDistance", m_maxSpawnDistance);
}

void Distributor::Start() { StartRoutine(Watch(), "watch"); }

gv::Routine Distributor::Watch() {
    for (;;) {
        if (!m_lastObj.Get()) {
            Create();
        } else if (CarriedAway()) {
            // The distance is not checked again after this wait, so an object brought back
            // meanwhile is still replaced.
            co_await gv::WaitForSeconds(kCheckSeconds);
            Create();
        }
        co_await gv::WaitForSeconds(kCheckSeconds);
    }
}

bool Distributor::CarriedAway() const {
    const gv::GameObject* spawn = m_spawn.Get();
    const gv::GameObject* object = m_lastObj.Get();
    // Without a spawn object nothing counts as carried away, though Create still works from the
    // distributor's own place.
    if (!spawn || !object) return false;
    const gv::Vec3 a = spawn->transform().position();
    const gv::Vec3 b = object->transform().position();
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Compares squares to spare a root. With a limit of 5, an offset of (3, 4) gives 25 against 25
    // and does not count.
    return dx * dx + dy * dy > m_maxSpawnDistance * m_maxSpawnDistance;
}

void Distributor::Create() {
    if (m_template.IsNone()) return;
    gv::GameObject* spawn = m_spawn.Get();
    gv::Transform& spot = spawn ? spawn->transform() : transform();
    // Only an object still under the distributor is moved to the level's root; one that has
    // another parent by now keeps it.
    if (gv::GameObject* previous = m_lastObj.Get(); previous && previous->transform().parent() == &transform()) {
        previous->transform().SetParent(&Root::GetTransform(world()), true);
    }
    m_lastObj = gv::Instantiate(m_template.Get(), &transform(), spot.position(), spot.rotation());
}
