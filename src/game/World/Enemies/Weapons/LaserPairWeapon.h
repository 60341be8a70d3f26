#pragma once
// Two emitters that, once fired, join with a beam for `connectionTime` seconds and then go away: the
// emitters show first (a warning), the beam follows after the activation delay. A pair fires only
// once; its launcher (MultiLaserWeapon) spawns a new pair for every shot.

#include "engine/Physics/EdgeCollider2D.h"
#include "engine/Render/LineRenderer.h"
#include "game/Generator/RangeFloat.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class LaserPairWeapon : public WeaponBase {
    GV_COMPONENT(LaserPairWeapon)
public:
    // Seconds the beam exists.
    float connectionTime = 1.0f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    // The beam's line; its object carries the beam.
    gv::LineRenderer* laserBody() const { return m_laserBody.Get(); }

protected:
    void Shot() override;

private:
    // Random change of the activation delay, drawn once when the pair is made, so that pairs
    // launched together do not all strike at once.
    RangeFloat activationOffset{-0.1f, 0.1f};
    gv::Ref<gv::LineRenderer> m_laserBody;
    gv::Ref<gv::EdgeCollider2D> edgeCollider2D;
    gv::Ref<gv::GameObject> endAParticle;
    gv::Ref<gv::GameObject> endBParticle;
    gv::Ref<gv::GameObject> endA;
    gv::Ref<gv::GameObject> endB;
};
