/*
 * Maps sides to unit grid steps and back; the integer table is the single source for both
 * directions.
 */
#include "game/Generator/SideUtils.h"

#include <string>

#include "game/Generator/ArgumentOutOfRangeError.h"

namespace {
// Squared distance below which two direction vectors count as equal (the square of 1e-5).
constexpr float kSameDirectionSqrDistance = 9.99999944e-11f;

[[noreturn]] void FailSide(Side side) {
    throw ArgumentOutOfRangeError("side", "not a side: " + std::to_string(static_cast<int32_t>(side)));
}
}  // namespace

gv::Vec2i SideUtils::SideToVector2Int(Side side) {
    switch (side) {
        case Side::Up: return {0, 1};
        case Side::Right: return {1, 0};
        case Side::Down: return {0, -1};
        case Side::Left: return {-1, 0};
        case Side::None: return {0, 0};
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    FailSide(side);
}

gv::Vec2 SideUtils::SideToVector2(Side side) { return SideToVector2Int(side).ToVec2(); }

Side SideUtils::Vector2ToSide(gv::Vec2 dir) {
    for (Side side : {Side::Up, Side::Right, Side::Down, Side::Left}) {
        // Zero and diagonal vectors lie at least about 0.77 from every unit vector, so they end as
        // None.
        if ((dir - SideToVector2(side)).SqrLength() < kSameDirectionSqrDistance) return side;
    }
    return Side::None;
}
