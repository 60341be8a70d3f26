#pragma once
// Integer range. The random value never reaches `end` (unless start == end), while Contains accepts
// both ends: the two are used for different things and must not be "fixed" to agree.

#include <cstdint>

#include "engine/Math/Random.h"

struct RangeInt {
    int32_t start = 0;
    int32_t end = 0;

    constexpr RangeInt() = default;
    constexpr RangeInt(int32_t start_, int32_t end_) : start(start_), end(end_) {}

    constexpr int32_t size() const { return end - start; }
    // One draw from the shared stream: start inclusive, end exclusive.
    int32_t randomValue() const { return gv::Random::RandomInt(start, end); }
    constexpr bool Contains(int32_t value) const { return start <= value && value <= end; }
    constexpr bool operator==(const RangeInt&) const = default;
};
