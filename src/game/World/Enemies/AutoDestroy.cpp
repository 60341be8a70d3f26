/*
 * Schedules the object's removal at start, and lets a collision or trigger contact bring it
 * forward, each behind its own flag.
 */
#include "game/World/Enemies/AutoDestroy.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"

void AutoDestroy::Reflect(gv::Reflector& r) {
    r.Field("delay", delay);
    r.Field("onCollisionEnter2D", onCollisionEnter2D);
    r.Field("onTriggerEnter2D", onTriggerEnter2D);
}

// This request is still pending when a contact asks for immediate removal, so Destroy can be
// called more than once for one object.
void AutoDestroy::Start() { world().Destroy(&gameObject(), delay); }

void AutoDestroy::OnCollisionEnter2D(const gv::Collision2D&) {
    if (onCollisionEnter2D) world().Destroy(&gameObject());
}

void AutoDestroy::OnTriggerEnter2D(gv::Collider2D&) {
    if (onTriggerEnter2D) world().Destroy(&gameObject());
}
