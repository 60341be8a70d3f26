#pragma once
// The audio layer's own random numbers (noise in recipes, detuned pitches). Kept apart from the
// shared random stream on purpose: a sound played or not must never shift the draws that build a
// level. A fixed seed keeps headless runs repeatable.

#include <cstdint>

namespace gv {

class AudioRandom {
public:
    static constexpr uint32_t kDefaultSeed = 0x6A7E51u;

    explicit AudioRandom(uint32_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(uint32_t seed) {
        // splitmix32 spreads small seeds (1, 2, 3...) over the whole state; zero is not allowed.
        uint32_t z = seed + 0x9E3779B9u;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        m_state = z != 0 ? z : 0x1234567u;
    }
    // xorshift32: cheap and more than good enough for noise.
    uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // 0 to 1, both ends reachable.
    float Value() { return static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF); }
    // -1 to 1.
    float Signed() { return Value() * 2.0f - 1.0f; }
    // min to max, both ends reachable.
    float Range(float min, float max) { return min + (max - min) * Value(); }

    // The stream shared by components that detune their sources.
    static AudioRandom& Shared() {
        static AudioRandom shared;
        return shared;
    }

private:
    uint32_t m_state = 1;
};

}  // namespace gv
