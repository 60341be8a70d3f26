/*
 * Integer-rectangle arithmetic for intersecting, growing, spanning and comparing rectangles. Most
 * of it works on the ordered edges, but the corner functions use the raw position and size.
 */
#include "game/Generator/RectIntExtentions.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Math/Vec2.h"

using gv::RectI;
using gv::Vec2i;

RectI RectIntExtentions::Intersect(const RectI& rect, const RectI& other) {
    const int32_t xMin = std::max(rect.xMin(), other.xMin());
    const int32_t yMin = std::max(rect.yMin(), other.yMin());
    // For x ranges 0 to 4 and 6 to 9, xMin is 6 and the width 4 - 6 = -2; the negative size shows
    // the gap.
    const int32_t width = std::min(rect.xMax(), other.xMax()) - xMin;
    const int32_t height = std::min(rect.yMax(), other.yMax()) - yMin;
    return {xMin, yMin, width, height};
}

std::array<Vec2i, 4> RectIntExtentions::GetPositions(const RectI& rect) {
    return {Vec2i{rect.x, rect.y}, Vec2i{rect.x + rect.width, rect.y}, Vec2i{rect.x, rect.y + rect.height},
            Vec2i{rect.x + rect.width, rect.y + rect.height}};
}

std::array<Vec2i, 2> RectIntExtentions::FindClosestPoints(const RectI& rect, const RectI& other) {
    const std::array<Vec2i, 4> ours = GetPositions(rect);
    const std::array<Vec2i, 4> theirs = GetPositions(other);
    // Starting from the first pair and replacing it only on a strictly smaller distance makes ties
    // depend on the corner order of GetPositions.
    std::array<Vec2i, 2> best{ours[0], theirs[0]};
    float bestDistance = gv::Vec2::Distance(ours[0].ToVec2(), theirs[0].ToVec2());
    for (const Vec2i& p : ours) {
        for (const Vec2i& q : theirs) {
            const float distance = gv::Vec2::Distance(p.ToVec2(), q.ToVec2());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {p, q};
            }
        }
    }
    return best;
}

RectI RectIntExtentions::CaclulateRectFromPoints(const RectI&, Vec2i first, Vec2i second) {
    // The points may come in either order: (5, 1) and (2, 3) give position (2, 1) and size (3, 2).
    return {std::min(first.x, second.x), std::min(first.y, second.y), std::abs(first.x - second.x),
            std::abs(first.y - second.y)};
}

RectI RectIntExtentions::Expand(const RectI& rect, Vec2i value) {
    const int32_t xMin = rect.xMin() - value.x;
    const int32_t yMin = rect.yMin() - value.y;
    // The far edge is taken no lower than the already moved near edge, which matters when a
    // negative value shrinks the rectangle. For edges 0 and 4, a value of 1 gives -1 to 5, while
    // -5 gives xMin 5, xMax 5 - 5 = 0 and width -5.
    const int32_t xMax = std::max(xMin, rect.xMax()) + value.x;
    const int32_t yMax = std::max(yMin, rect.yMax()) + value.y;
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

RectI RectIntExtentions::Expand(const RectI& rect, int32_t value) { return Expand(rect, Vec2i{value, value}); }

bool RectIntExtentions::Overlaps(const RectI& rect, const RectI& other, bool touch) {
    if (touch) {
        // Ranges 0 to 4 and 4 to 8 meet at 4, which passes here but fails the strict test below.
        // Both axes must pass, so a shared corner is enough here.
        return other.xMax() >= rect.xMin() && rect.xMax() >= other.xMin() && other.yMax() >= rect.yMin() &&
               rect.yMax() >= other.yMin();
    }
    return other.xMax() > rect.xMin() && rect.xMax() > other.xMin() && other.yMax() > rect.yMin() &&
           rect.yMax() > other.yMin();
}
