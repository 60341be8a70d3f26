#pragma once
// The one process-wide random stream (xoshiro128**). Generated levels are a pure function of their
// settings and of this stream, and outside tools rebuild levels from a dump, so the algorithm is fixed
// bit for bit: every operation below takes exactly one draw, whatever its arguments.
//
// The stream is seeded from the clock at process start; SeedRandom restarts it.

#include <array>
#include <cstdint>

namespace gv {

class Random {
public:
    using State = std::array<uint32_t, 4>;

    // Restarts the stream from a seed (its unsigned bit pattern is what counts).
    static void SeedRandom(int32_t seed);
    // One raw 32-bit draw.
    static uint32_t Next();
    // From min inclusive to max exclusive; min when max <= min.
    static int32_t RandomInt(int32_t min, int32_t max);
    // From 0 to 1, both reachable.
    static float RandomValue();
    // From min to max, both inclusive.
    static float RandomFloat(float min, float max);

    // The raw state, so a caller can put the stream back exactly where it was.
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace gv
