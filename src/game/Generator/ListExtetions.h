#pragma once
// In-place shuffle of any indexable list over the shared random stream.

#include <cstdint>
#include <utility>

#include "engine/Math/Random.h"

class ListExtetions {
public:
    // From the back to the front, one draw per step; the partner comes from before the current slot,
    // so every element moves (the result is a single cycle). Lists of 0 or 1 element take no draw.
    template <class List>
    static void Shuffle(List& list) {
        auto n = static_cast<int32_t>(list.size());
        while (n > 1) {
            --n;
            const int32_t k = gv::Random::RandomInt(0, n);
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
};
