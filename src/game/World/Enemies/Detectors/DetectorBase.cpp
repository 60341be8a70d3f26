/*
 * Runs the search on a step counter and turns its results into one tracked target. FixedUpdate
 * clears the list, lets the subclass's DetectIteration fill it under this detector's query
 * setting, and passes it to UpdateTarget. That method compares the list with the target kept from
 * earlier searches and raises the events. Between searches the list and target stay as they were,
 * so readers can see results several steps old.
 */
#include "game/World/Enemies/Detectors/DetectorBase.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/Common/GVDebug.h"

void DetectorBase::Reflect(gv::Reflector& r) {
    r.Field("targetMask", targetMask);
    r.Field("obstacleMask", m_obstacleMask);
    r.Field("queriesStartInColliders", queriesStartInColliders);
    r.Field("tickRate", m_tickRate);
}

void DetectorBase::Awake() {
    // A rate below 1 would divide by zero in the tick; search every step instead.
    if (m_tickRate < 1) {
        GVDebug::LogWarning(*this, "tickRate must be at least 1, using 1 on " + gameObject().name());
        m_tickRate = 1;
    }
}

bool DetectorBase::IsAlive(const gv::Ref<gv::Body>& body) {
    const gv::Body* b = body.Get();
    return b != nullptr && !b->IsDestroying() && !b->gameObject().IsDestroying();
}

gv::PhysicsWorld* DetectorBase::physics() const { return gv::PhysicsWorld::Find(gameObject().world()); }

void DetectorBase::FixedUpdate() {
    // The old count is tested, so with a rate of 5 the searches fall on steps 0, 5 and 10.
    const int n = tickCount++;
    if (n % m_tickRate != 0) return;
    gv::PhysicsWorld* world = physics();
    if (world == nullptr) return;

    m_targetsList.clear();
    // The setting belongs to the whole physics world, so it is put back after the search to leave
    // other queries unaffected.
    const bool remembered = world->queriesStartInColliders();
    world->SetQueriesStartInColliders(queriesStartInColliders);
    DetectIteration(m_targetsList);
    world->SetQueriesStartInColliders(remembered);
    UpdateTarget();
}

bool DetectorBase::ListHolds(const gv::Ref<gv::Body>& body) const {
    return std::find(m_targetsList.begin(), m_targetsList.end(), body) != m_targetsList.end();
}

void DetectorBase::MissTarget() {
    // Subscribers receive this copy, which stays the old target even if a handler changes the
    // field. The field and the flag are cleared only after the event, so handlers still see the
    // tracking state.
    gv::Ref<gv::Body> old = target;
    TargetMissed.Raise(old);
    target = nullptr;
    m_isTargetDetected = false;
}

// While tracking a living A, the list {B, A} keeps A, {B} swaps to B silently, and an empty list
// raises TargetMissed.
void DetectorBase::UpdateTarget() {
    const bool alive = IsAlive(target);
    const bool found = !m_targetsList.empty();
    if (!alive) {
        if (!found) {
            if (m_isTargetDetected) MissTarget();  // tracked target gone, nothing else in sight
            return;                                // idle and nothing found
        }
        // The front entry is the first one the search appended, not necessarily the nearest.
        target = m_targetsList.front();
        if (!m_isTargetDetected) {
            // The target is already set when handlers run, but isTargetDetected() still answers
            // false.
            TargetDetected.Raise(target);  // idle to tracking
        }
        m_isTargetDetected = true;  // a gone target is replaced without an event
        return;
    }
    if (ListHolds(target)) return;  // the target stays while it stays visible
    if (found) {
        target = m_targetsList.front();  // lost, but another candidate is visible: swap silently
        m_isTargetDetected = true;
        return;
    }
    MissTarget();
}

bool DetectorBase::HasLineOfSight(gv::Vec3 worldPosition) const {
    const gv::PhysicsWorld* world = physics();
    // Without physics nothing can block the view.
    if (world == nullptr) return true;
    const gv::Vec3 from = transform().position();
    const gv::Vec3 delta{worldPosition.x - from.x, worldPosition.y - from.y, worldPosition.z - from.z};
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    return !world->Raycast(from.XY(), delta.XY(), length, m_obstacleMask);
}
