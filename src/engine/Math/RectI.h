#pragma once
// Integer rectangle (x, y, width, height), 32-bit signed. Width and height may be zero or negative:
// xMin = min(x, x + width) and xMax = max(x, x + width), likewise for y. xMax and yMax are exclusive,
// and overlap is strict (rectangles that only touch do not overlap).

#include <algorithm>
#include <cstdint>

#include "engine/Math/Vec2i.h"

namespace gv {

struct RectI {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr RectI() = default;
    constexpr RectI(int32_t x_, int32_t y_, int32_t w, int32_t h) : x(x_), y(y_), width(w), height(h) {}
    constexpr RectI(Vec2i position, Vec2i size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr int32_t xMin() const { return std::min(x, x + width); }
    constexpr int32_t xMax() const { return std::max(x, x + width); }
    constexpr int32_t yMin() const { return std::min(y, y + height); }
    constexpr int32_t yMax() const { return std::max(y, y + height); }
    constexpr Vec2i position() const { return {x, y}; }
    constexpr Vec2i size() const { return {width, height}; }
    constexpr bool operator==(const RectI&) const = default;

    constexpr bool Contains(Vec2i p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Overlaps(const RectI& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

}  // namespace gv
