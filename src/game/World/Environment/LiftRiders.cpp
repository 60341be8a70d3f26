/*
 * Passes the rigidbody behind each collider that enters or leaves the trigger to the lift engine,
 * which keeps the rider list and ignores colliders that have no body.
 */
#include "game/World/Environment/LiftRiders.h"

#include "engine/Core/Reflector.h"
#include "engine/Physics/Collider2D.h"
#include "game/World/Environment/LiftEngine.h"

void LiftRiders::Reflect(gv::Reflector& r) { r.Field("m_engine", m_engine); }

void LiftRiders::OnTriggerEnter2D(gv::Collider2D& other) {
    if (LiftEngine* engine = m_engine.Get()) engine->AddRider(other.attachedRigidbody());
}

void LiftRiders::OnTriggerExit2D(gv::Collider2D& other) {
    if (LiftEngine* engine = m_engine.Get()) engine->RemoveRider(other.attachedRigidbody());
}
