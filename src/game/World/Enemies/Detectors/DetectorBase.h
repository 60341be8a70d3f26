#pragma once
// Base of the enemy sensors: a gated search for targets and the rule that keeps one of them.
//
// Every `tickRate` physics steps (the first step included) the subclass fills the candidate list;
// the detector then keeps its current target while it stays among the candidates, silently swaps a
// lost target for another visible one, and raises events only on the two transitions: from idle to
// tracking (TargetDetected) and from tracking to idle (TargetMissed). Missiles and mines carry
// detectors too, so nothing here assumes an enemy.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Notice.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec3.h"
#include "engine/Physics/LayerSet.h"
#include "engine/Physics/Rigidbody2D.h"

namespace gv {
class PhysicsWorld;
}

class DetectorBase : public gv::Component {
public:
    // Searching every step would cost an overlap query plus a ray per candidate on every enemy.
    static constexpr int kDefaultTickRate = 5;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;

    // A target is alive while it exists and its object is not being destroyed.
    static bool IsAlive(const gv::Ref<gv::Body>& body);
    // The current target is present and alive.
    bool IsDetected() const { return IsAlive(target); }
    const std::vector<gv::Ref<gv::Body>>& targetsList() const { return m_targetsList; }
    bool isTargetDetected() const { return m_isTargetDetected; }
    int tickRate() const { return m_tickRate; }

    // Layers whose colliders are candidates; mines change it when the player picks one up.
    gv::LayerSet targetMask;
    // Raised on the idle-to-tracking transition with the new target.
    gv::Notice<gv::Ref<gv::Body>> TargetDetected;
    // Raised on the tracking-to-idle transition with the old target (it may be gone already).
    gv::Notice<gv::Ref<gv::Body>> TargetMissed;
    gv::Ref<gv::Body> target;

protected:
    // Appends the candidates found now, in the order the physics reports them (the list is empty).
    virtual void DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) = 0;

    // Nothing of `obstacleMask` lies on the straight line from this object to `worldPosition`.
    bool HasLineOfSight(gv::Vec3 worldPosition) const;
    // The physics of this object's world (detection does nothing without one).
    gv::PhysicsWorld* physics() const;
    gv::LayerSet obstacleMask() const { return m_obstacleMask; }

private:
    void UpdateTarget();
    bool ListHolds(const gv::Ref<gv::Body>& body) const;
    void MissTarget();

    gv::LayerSet m_obstacleMask;
    // What the global "queries start in colliders" setting is while this detector searches.
    bool queriesStartInColliders = false;
    bool m_isTargetDetected = false;
    std::vector<gv::Ref<gv::Body>> m_targetsList;
    int m_tickRate = kDefaultTickRate;
    int tickCount = 0;
};
