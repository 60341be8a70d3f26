/*
 * Take refuses a pick-up already being destroyed; Finish triggers the burst first, while the
 * object still stands in place.
 */
#include "game/World/Environment/PickUp.h"

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"

bool PickUp::Take(gv::Component& pickUp) { return !pickUp.IsDestroying() && !pickUp.gameObject().IsDestroying(); }

void PickUp::Finish(gv::Component& pickUp, const ParticleEffect& burst) {
    burst.Trigger(pickUp);
    pickUp.world().Destroy(&pickUp.gameObject());
}
