#pragma once
// Conversions between sides and unit vectors.

#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"
#include "game/Generator/Side.h"

class SideUtils {
public:
    // Up (0, 1), Right (1, 0), Down (0, -1), Left (-1, 0), None (0, 0); any other value throws
    // ArgumentOutOfRangeError for "side".
    static gv::Vec2i SideToVector2Int(Side side);
    static gv::Vec2 SideToVector2(Side side);
    // The side whose unit vector equals `dir` (within 1e-5), else None.
    static Side Vector2ToSide(gv::Vec2 dir);
};
