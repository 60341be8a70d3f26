/*
 * Measures angles between vectors: the dot product gives the size, the sign of the cross product
 * the direction.
 */
#include "engine/Math/Vec2.h"

#include <algorithm>

namespace gv {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
}

float Vec2::AngleDegrees(Vec2 from, Vec2 to) {
    float denominator = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    float dot = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * kRadToDeg;
}

float Vec2::SignedAngleDegrees(Vec2 from, Vec2 to) {
    float unsignedAngle = AngleDegrees(from, to);
    float cross = from.x * to.y - from.y * to.x;
    return cross < 0.0f ? -unsignedAngle : unsignedAngle;
}

}  // namespace gv
