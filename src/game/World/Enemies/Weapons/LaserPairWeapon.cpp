/*
 * Stays dark until its shot, then lays a line and an edge collider between the two ends and
 * schedules its own removal. Awake hides the beam and sparks and shifts the inherited activation
 * delay, which WeaponBase's cycle waits out before calling Shot. Shot consumes the ends, so their
 * positions are read before they are destroyed.
 */
#include "game/World/Enemies/Weapons/LaserPairWeapon.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/Audio/RangeFloatField.h"
#include "game/Common/GVDebug.h"

namespace {

// The pair's own object outlives the beam by this long, so the sparks and the closing sound end.
constexpr float kLingerAfterBeamSeconds = 1.0f;

void SetActive(const gv::Ref<gv::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void LaserPairWeapon::Reflect(gv::Reflector& r) {
    WeaponBase::Reflect(r);
    r.Field("activationOffset", activationOffset);
    r.Field("laserBody", m_laserBody);
    r.Field("edgeCollider2D", edgeCollider2D);
    r.Field("endAParticle", endAParticle);
    r.Field("endBParticle", endBParticle);
    r.Field("endA", endA);
    r.Field("endB", endB);
    r.Field("connectionTime", connectionTime);
}

void LaserPairWeapon::Awake() {
    if (m_laserBody) m_laserBody->gameObject().SetActive(false);
    SetActive(endAParticle, false);
    SetActive(endBParticle, false);
    // Changes the delay itself: 1 second with the default range becomes 0.9 to 1.1. A result of
    // zero or less still waits one frame in the fire cycle.
    activationDelay += activationOffset.randomValue();
}

void LaserPairWeapon::Shot() {
    if (!m_laserBody || !edgeCollider2D || !endA || !endB) {
        GVDebug::LogError(*this, "a laser pair needs its beam, collider and two ends: " + gameObject().name());
        return;
    }
    gv::GameObject& beam = m_laserBody->gameObject();
    beam.SetActive(true);
    SetActive(endAParticle, true);
    SetActive(endBParticle, true);

    const gv::Vec3 a = endA->transform().position();
    const gv::Vec3 b = endB->transform().position();
    beam.transform().SetPosition((a + b) * 0.5f);
    m_laserBody->SetUseWorldSpace(true);
    m_laserBody->SetPositions({gv::Vec2(a.x, a.y), gv::Vec2(b.x, b.y)});
    if (endAParticle) endAParticle->transform().SetPosition(a);
    if (endBParticle) endBParticle->transform().SetPosition(b);

    // The line takes world points, the collider points local to the beam, so this must follow the
    // move to the midpoint. Ends at x 2 and 6 put the beam at 4 and, with no rotation or scaling,
    // become -2 and 2.
    const gv::Vec3 localA = beam.transform().InverseTransformPoint(a);
    const gv::Vec3 localB = beam.transform().InverseTransformPoint(b);
    edgeCollider2D->SetPoints({gv::Vec2(localA.x, localA.y), gv::Vec2(localB.x, localB.y)});

    gv::World& world = gameObject().world();
    world.Destroy(endA.Get());
    world.Destroy(endB.Get());
    // With the default connectionTime the beam goes after 1 second and the whole pair after 2.
    world.Destroy(&beam, connectionTime);
    world.Destroy(&gameObject(), connectionTime + kLingerAfterBeamSeconds);
}
