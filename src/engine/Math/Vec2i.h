/*
 * Does cell arithmetic in 32-bit integers and converts to float vectors on request. The std::hash
 * specialisation inherits Vec2iHash, so unordered containers pick it up by default.
 */
#pragma once
// Integer cell coordinates; equality by components, usable as a hash-map key.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/Math/Vec2.h"

namespace gv {

struct Vec2i {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vec2i() = default;
    constexpr Vec2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2i operator*(int32_t s) const { return {x * s, y * s}; }
    constexpr Vec2i& operator+=(Vec2i o) { x += o.x; y += o.y; return *this; }
    constexpr bool operator==(const Vec2i&) const = default;
    constexpr Vec2 ToVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

struct Vec2iHash {
    size_t operator()(Vec2i v) const noexcept {
        // Packs x into the high half and y into the low half, so different cells give different
        // 64-bit values. Going through uint32_t keeps a negative y from sign-extending over x.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                     static_cast<uint32_t>(v.y));
    }
};

}  // namespace gv

template <>
struct std::hash<gv::Vec2i> : gv::Vec2iHash {};
