/*
 * Switches the relic off in Awake if the progress data already lists its id, and otherwise
 * announces that id when touched. Nothing here records the find; that is left to whoever handles
 * the event.
 */
#include "game/World/Environment/Relic.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/GVData/Context.h"
#include "game/Messenger/Messenger.h"
#include "game/World/Environment/PickUp.h"

namespace World::Environment {

void Relic::Reflect(gv::Reflector& r) {
    r.Field("id", id);
    m_relicParticle.Reflect(r, "relicParticle", true);
}

void Relic::Awake() {
    if (Context::Data().IsRelicWasOpened(id)) gameObject().SetActive(false);
}

void Relic::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    if (!PickUp::Take(*this)) return;
    Messenger::Invoke(Events::OnRelicCollected, {Boxed(id)});
    PickUp::Finish(*this, m_relicParticle);
}

}  // namespace World::Environment
