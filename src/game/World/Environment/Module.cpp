/*
 * Announces a touched module once, guarded by PickUp::Take, then lets PickUp play its burst and
 * remove the object.
 */
#include "game/World/Environment/Module.h"

#include "engine/Core/GameObject.h"
#include "game/Messenger/Messenger.h"
#include "game/World/Environment/PickUp.h"

void Module::Reflect(gv::Reflector& r) { m_moduleParticle.Reflect(r, "moduleParticle", true); }

void Module::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    if (!PickUp::Take(*this)) return;
    Messenger::Invoke(Events::OnModuleCollected);
    PickUp::Finish(*this, m_moduleParticle);
}
