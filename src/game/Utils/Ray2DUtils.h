#pragma once
// A look inside a cone: is something within reach, inside the cone's angle and not behind anything?

#include "engine/Math/Vec2.h"
#include "engine/Physics/LayerSet.h"

class Ray2DUtils {
public:
    // Vectors shorter than this together have no angle between them.
    static constexpr double kMinimumLengthProduct = 1e-15;

    // Takes one collider within `distance` of `origin` (layer-filtered); false if none, or if the angle
    // between `direction` and the way to it is not below angle / 2 (degrees); else whether a ray from
    // `origin` toward it over `distance`, same filter, hits anything.
    static bool ConeRaycast(gv::Vec2 origin, gv::Vec2 direction, float angle, float distance, gv::LayerSet layerMask);

    // Unsigned angle in degrees; 0 when the product of the two lengths is below kMinimumLengthProduct.
    static float AngleDegrees(gv::Vec2 from, gv::Vec2 to);
};
