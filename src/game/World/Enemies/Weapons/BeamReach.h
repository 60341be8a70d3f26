#pragma once
// Stretches a ceiling beam down to whatever stops it. Levels hang the same laser under ceilings of
// every height, so the beam cannot be a fixed length: once the object has started and the level's
// ground is in place (its first fixed step or late update, whichever comes first), a ray goes from
// `startOffset` along `direction` (both in the object's frame) against `obstacleMask`, and the beam
// is fitted from the ray's start to where the ray stopped, or to `maxLengthCells` when nothing did.
//
// What is fitted, each part optional: `beamCollider`, a box whose length runs along the beam and
// whose object is moved to the beam's middle; `beamLine`, whose first and last points become the
// two ends; `beamEnd`, an object put at the far end (sparks, the far emitter of a pair), kept
// `endGapCells` off the surface hit so that it rests on it rather than in it.
//
// The ray passes through triggers (spikes, other beams) and does not count what its start lies in
// (the housing's own ceiling), whatever the game's query settings are.

#include "engine/Core/Component.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/LayerSet.h"
#include "engine/Render/LineRenderer.h"

class BeamReach : public gv::Component {
    GV_COMPONENT(BeamReach)
public:
    void Reflect(gv::Reflector& r) override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Fits the beam to what lies in its way now; done once by itself when the object first runs.
    void Fit();
    // The beam's length after the last fit, in cells, and whether something stopped it.
    float lengthCells() const { return m_lengthCells; }
    bool stopped() const { return m_stopped; }

private:
    void FitOnce();
    float ReachCells(gv::Vec2 start, gv::Vec2 along);
    void FitCollider(gv::Vec2 start, gv::Vec2 end);
    void FitLine(gv::Vec2 start, gv::Vec2 end);
    void PlaceEnd(gv::Vec2 end, gv::Vec2 along);

    // Where the beam starts and which way it goes, in the object's frame (set in the scene).
    gv::Vec2 startOffset;
    gv::Vec2 direction = gv::Vec2::Down();
    // What stops the beam (set in the scene).
    gv::LayerSet obstacleMask;
    // The beam's length when nothing stops it (set in the scene).
    float maxLengthCells = 14.0f;
    // Distance kept between `beamEnd` and the surface hit (set in the scene).
    float endGapCells = 0.0f;
    gv::Ref<gv::BoxCollider2D> beamCollider;
    gv::Ref<gv::LineRenderer> beamLine;
    gv::Ref<gv::GameObject> beamEnd;

    float m_lengthCells = 0.0f;
    bool m_stopped = false;
};
