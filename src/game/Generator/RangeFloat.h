#pragma once
// Float range; its random value may reach both ends.

#include "engine/Math/Random.h"

struct RangeFloat {
    float start = 0.0f;
    float end = 0.0f;

    constexpr RangeFloat() = default;
    constexpr RangeFloat(float start_, float end_) : start(start_), end(end_) {}

    constexpr float size() const { return end - start; }
    // One draw from the shared stream, both ends inclusive.
    float randomValue() const { return gv::Random::RandomFloat(start, end); }
    constexpr bool operator==(const RangeFloat&) const = default;
};
