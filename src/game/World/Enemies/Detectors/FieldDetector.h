#pragma once
// Sees targets within a radius and inside a cone around its axis, unless an obstacle hides them.
// The axis follows the object's world scale (a mirrored enemy looks the other way) but not its
// rotation.

#include <vector>

#include "engine/Math/Vec2.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"

namespace gv {
class Collider2D;
}

class FieldDetector : public DetectorBase {
    GV_COMPONENT(FieldDetector)
public:
    static constexpr float kDefaultRadius = 3.0f;
    static constexpr float kDefaultAngleDegrees = 90.0f;

    void Reflect(gv::Reflector& r) override;

    // (cos direction, sin direction) times the world scale, axis by axis.
    gv::Vec2 WorldDirection() const;
    // Whether a point at this offset from the detector lies strictly inside the cone.
    bool InsideField(gv::Vec2 offset) const;

    float radius = kDefaultRadius;
    float angleDegrees = kDefaultAngleDegrees;  // full opening of the cone
    float directionDegrees = 0.0f;              // counter-clockwise from the world x axis

protected:
    void DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) override;

private:
    std::vector<gv::Collider2D*> m_overlaps;
};
