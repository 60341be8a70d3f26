#pragma once
// Test helpers for code that draws from the shared random stream.

#include <cstdint>

#include "engine/Math/Random.h"

// Sets the shared stream so that its next raw draw is exactly `raw`: xoshiro128**'s output depends
// on one state word only, which can be solved for. Lets a test put a draw on a boundary.
inline void ForceNextDraw(uint32_t raw) {
    constexpr uint32_t kInverseOf9 = 0x38E38E39u;  // 9 * kInverseOf9 == 1 mod 2^32
    constexpr uint32_t kInverseOf5 = 0xCCCCCCCDu;  // 5 * kInverseOf5 == 1 mod 2^32
    const uint32_t rotated = raw * kInverseOf9;
    const uint32_t times5 = (rotated >> 7) | (rotated << 25);
    gv::Random::SetState({0x12345678u, times5 * kInverseOf5, 0x9abcdef0u, 0x0fedcba9u});
}

// The raw draw that makes RandomValue() return k / 16777215 (k below 2^24).
constexpr uint32_t RawForUnitStep(uint32_t k) { return k << 8; }

// How many raw draws `action` takes from the stream (-1 for more than 32).
template <class F>
int DrawsTakenBy(F action) {
    constexpr int32_t kProbeSeed = 4242;
    gv::Random::SeedRandom(kProbeSeed);
    action();
    const gv::Random::State after = gv::Random::GetState();
    gv::Random::SeedRandom(kProbeSeed);
    for (int n = 0; n <= 32; ++n) {
        if (gv::Random::GetState() == after) return n;
        gv::Random::Next();
    }
    return -1;
}
