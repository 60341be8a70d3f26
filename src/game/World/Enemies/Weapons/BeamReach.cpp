#include "game/World/Enemies/Weapons/BeamReach.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/Common/GVDebug.h"

namespace {

// Moves an object's origin to `point` on the plane, keeping its drawing depth.
void PlaceAt(gv::Transform& transform, gv::Vec2 point) {
    transform.SetPosition({point.x, point.y, transform.position().z});
}

}  // namespace

void BeamReach::Reflect(gv::Reflector& r) {
    r.Field("startOffset", startOffset);
    r.Field("direction", direction);
    r.Field("obstacleMask", obstacleMask);
    r.Field("maxLengthCells", maxLengthCells);
    r.Field("endGapCells", endGapCells);
    r.Field("beamCollider", beamCollider);
    r.Field("beamLine", beamLine);
    r.Field("beamEnd", beamEnd);
}

// Not in Start: a level lays its ground colliders once every tile object is made and started, so
// the ground is there only from the first fixed step on. Either that step (before the simulation can
// hurt anyone with the wrong beam) or the first late update (before the first drawing) fits the beam.
void BeamReach::FixedUpdate() { FitOnce(); }
void BeamReach::LateUpdate() { FitOnce(); }

void BeamReach::FitOnce() {
    Fit();
    SetEnabled(false);  // nothing to do after
}

void BeamReach::Fit() {
    const gv::Vec2 along = transform().TransformDirection(direction).Normalized();
    if (along == gv::Vec2{}) {
        GVDebug::LogError(*this, "a beam needs a direction to reach along: " + gameObject().name());
        return;
    }
    const gv::Vec2 start = transform().TransformPoint(startOffset).XY();
    m_lengthCells = ReachCells(start, along);
    const gv::Vec2 end = start + along * m_lengthCells;
    FitCollider(start, end);
    FitLine(start, end);
    PlaceEnd(end, along);
}

float BeamReach::ReachCells(gv::Vec2 start, gv::Vec2 along) {
    m_stopped = false;
    const float maxLength = std::max(maxLengthCells, 0.0f);
    gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(world());
    if (!physics || maxLength == 0.0f) return maxLength;
    // The settings are the whole game's: they go back as they were.
    const bool hitTriggers = physics->queriesHitTriggers();
    const bool startInColliders = physics->queriesStartInColliders();
    physics->SetQueriesHitTriggers(false);
    physics->SetQueriesStartInColliders(false);
    const gv::RaycastHit2D hit = physics->Raycast(start, along, maxLength, obstacleMask);
    physics->SetQueriesHitTriggers(hitTriggers);
    physics->SetQueriesStartInColliders(startInColliders);
    m_stopped = static_cast<bool>(hit);
    return m_stopped ? hit.distance : maxLength;
}

void BeamReach::FitCollider(gv::Vec2 start, gv::Vec2 end) {
    if (!beamCollider) return;
    gv::Transform& beam = beamCollider->transform();
    // The box is centred on the collider's offset: that point goes to the beam's middle.
    const gv::Vec2 offsetShift = beam.TransformPoint(beamCollider->offset()).XY() - beam.position().XY();
    PlaceAt(beam, (start + end) * 0.5f - offsetShift);
    // Measured in the box's own frame, so that its object's scale and rotation are taken into account.
    const gv::Vec2 span = beam.InverseTransformPoint(end).XY() - beam.InverseTransformPoint(start).XY();
    gv::Vec2 size = beamCollider->size();
    if (std::abs(span.y) >= std::abs(span.x)) {
        size.y = std::abs(span.y);
    } else {
        size.x = std::abs(span.x);
    }
    beamCollider->SetSize(size);
}

void BeamReach::FitLine(gv::Vec2 start, gv::Vec2 end) {
    if (!beamLine) return;
    if (beamLine->positionCount() < 2) beamLine->SetPositionCount(2);
    gv::Transform& line = beamLine->transform();
    const bool worldSpace = beamLine->useWorldSpace();
    beamLine->SetPosition(0, worldSpace ? start : line.InverseTransformPoint(start).XY());
    beamLine->SetPosition(beamLine->positionCount() - 1, worldSpace ? end : line.InverseTransformPoint(end).XY());
}

void BeamReach::PlaceEnd(gv::Vec2 end, gv::Vec2 along) {
    if (!beamEnd) return;
    const float gap = m_stopped ? std::clamp(endGapCells, 0.0f, m_lengthCells) : 0.0f;
    PlaceAt(beamEnd->transform(), end - along * gap);
}
