#pragma once
// How enemy parts place their rays and fields: every offset and direction is written in the enemy's
// own frame and goes through its whole local-to-world transform (position, rotation and scale), so a
// mirrored enemy (negative x scale) looks, feels and walks the other way with no extra code.

#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"

namespace EnemySpace {

// Below this the product of the two lengths counts as zero and the vectors have no angle between them.
inline constexpr double kNoAngleLengthProduct = 1e-15;
inline constexpr float kRadiansToDegrees = 57.29578f;

inline gv::Vec2 WorldPoint(const gv::Transform& transform, gv::Vec2 localPoint) {
    gv::Vec3 world = transform.TransformPoint(gv::Vec3(localPoint.x, localPoint.y, 0.0f));
    return {world.x, world.y};
}

// A local direction through rotation and scale (the engine's own TransformDirection ignores scale,
// which would keep a flipped enemy looking backwards). Its length is not meaningful.
inline gv::Vec2 WorldDirection(const gv::Transform& transform, gv::Vec2 localDirection) {
    gv::Vec3 tip = transform.TransformPoint(gv::Vec3(localDirection.x, localDirection.y, 0.0f));
    gv::Vec3 origin = transform.TransformPoint(gv::Vec3(0.0f, 0.0f, 0.0f));
    return {tip.x - origin.x, tip.y - origin.y};
}


// Unsigned angle between two vectors in degrees; 0 when either has no length.
inline float UnsignedAngleDegrees(gv::Vec2 a, gv::Vec2 b) {
    const double lengths = std::sqrt((static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y) *
                                     (static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y));
    if (lengths < kNoAngleLengthProduct) return 0.0f;
    double cosine = (static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y) / lengths;
    cosine = cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine);
    return static_cast<float>(std::acos(cosine)) * kRadiansToDegrees;
}

}  // namespace EnemySpace
