#pragma once
// Integer-rectangle operations of the level generator. xMin/yMin are the smaller of the position and
// position + size, xMax/yMax the larger (exclusive). Nothing here clamps: rectangles that do not
// overlap give zero or negative sizes, which the generator relies on.

#include <array>

#include "engine/Math/RectI.h"
#include "engine/Math/Vec2i.h"

class RectIntExtentions {
public:
    static gv::RectI Intersect(const gv::RectI& rect, const gv::RectI& other);
    // Corners from the raw position and size: (x, y), (x + w, y), (x, y + h), (x + w, y + h).
    static std::array<gv::Vec2i, 4> GetPositions(const gv::RectI& rect);
    // [corner of rect, corner of other] at the smallest float distance; the first minimal pair wins.
    static std::array<gv::Vec2i, 2> FindClosestPoints(const gv::RectI& rect, const gv::RectI& other);
    // The rectangle spanned by two points; `rect` does not influence it.
    static gv::RectI CaclulateRectFromPoints(const gv::RectI& rect, gv::Vec2i first, gv::Vec2i second);
    static gv::RectI Expand(const gv::RectI& rect, gv::Vec2i value);
    static gv::RectI Expand(const gv::RectI& rect, int32_t value);
    // With `touch`, rectangles sharing an edge count as overlapping.
    static bool Overlaps(const gv::RectI& rect, const gv::RectI& other, bool touch);
};
