#pragma once
// What every pick-up does when it is touched: it counts once even when several colliders of the
// character enter in the same step, leaves its burst effect (which carries the pick-up's sound)
// where it was, under the level container, and goes.

#include "game/World/Enemies/Effects/ParticleEffect.h"

namespace gv {
class Component;
}

class PickUp {
public:
    // False when the pick-up was already taken (its object is on its way out).
    static bool Take(gv::Component& pickUp);
    static void Finish(gv::Component& pickUp, const ParticleEffect& burst);
};
