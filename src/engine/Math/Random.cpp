/*
 * Keeps one four-word generator state behind Stream(), seeded from the system clock on first use,
 * and turns raw 32-bit draws into ranged integers and floats. Callers share that state, so the
 * order and number of draws decide what later callers get.
 */
#include "engine/Math/Random.h"

#include <chrono>

namespace gv {

namespace {

// Largest value of the 24-bit draw behind RandomValue, so that both 0 and 1 are reachable.
constexpr float kUnitDivisor = 16777215.0f;

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Spreads one seed over four words by mixing a counter. The mixing steps are reversible and the
// four counters differ, so the words differ too and the state cannot be all zero, which the
// generator would never leave.
Random::State Seeded(int32_t seed) {
    Random::State s{};
    uint32_t x = static_cast<uint32_t>(seed);
    for (uint32_t& word : s) {
        x += 0x9E3779B9u;
        uint32_t z = x;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        word = z ^ (z >> 16);
    }
    return s;
}

// A function-local static, so that code running during static initialisation elsewhere still finds
// a seeded stream.
Random::State& Stream() {
    static Random::State state = Seeded(static_cast<int32_t>(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())));
    return state;
}

}  // namespace

void Random::SeedRandom(int32_t seed) { Stream() = Seeded(seed); }

uint32_t Random::Next() {
    State& s = Stream();
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int32_t Random::RandomInt(int32_t min, int32_t max) {
    // Drawn before the range check, so an empty range advances the stream as well.
    const uint32_t d = Next();
    if (max <= min) return min;
    // Needs 64 bits: the full int32 range spans 4294967295.
    const int64_t span = static_cast<int64_t>(max) - static_cast<int64_t>(min);
    const uint64_t offset = static_cast<uint64_t>(d) % static_cast<uint64_t>(span);
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::RandomValue() {
    // Keeps the top 24 bits, which a float represents exactly.
    const uint32_t k = Next() >> 8;
    return static_cast<float>(k) / kUnitDivisor;
}

float Random::RandomFloat(float min, float max) {
    const float t = RandomValue();
    return min + (max - min) * t;
}

Random::State Random::GetState() { return Stream(); }

void Random::SetState(const State& state) { Stream() = state; }

}  // namespace gv
