/*
 * Turns uniform draws from gv::Random into weighted picks, cells and bell-shaped values. The
 * bell-shaped methods shift or scale StandardGaussian; the one-sided ones mirror its result
 * instead of drawing again, which keeps the number of draws fixed.
 */
#include "game/Generator/ExtendedRandom.h"

#include <cmath>

#include "engine/Math/Random.h"

using gv::Random;

namespace {
// 2 pi as the binary32 value the bell-shaped draws use.
constexpr float kTwoPi = 6.2831855f;

// Box-Muller from two draws, u1 taken before u2.
float StandardGaussian() {
    const float u1 = Random::RandomValue();
    const float u2 = Random::RandomValue();
    // For u1 = 0 this takes log(1) = 0, where log(u1) would be infinite.
    return std::sqrt(-2.0f * std::log(1.0f - u1)) * std::sin(kTwoPi * (1.0f - u2));
}
}  // namespace

int ExtendedRandom::ModulatedRandom(std::span<const float> values) {
    float v = Random::RandomValue();
    float sum = 0.0f;
    for (float weight : values) sum += weight;
    for (size_t i = 0; i < values.size(); ++i) {
        // If all weights are zero this is NaN, no comparison holds, and the result is -1.
        const float share = values[i] / sum;
        if (v <= share) return static_cast<int>(i);
        // With weights 1 and 3 and v = 0.5, the share 0.25 is passed, v becomes 0.25, and 0.25 <=
        // 0.75 picks index 1.
        v -= share;
    }
    return -1;
}

gv::Vec2i ExtendedRandom::RandomPositionsInRect(const gv::RectI& rect) {
    const int32_t dx = Random::RandomInt(0, rect.width);
    const int32_t dy = Random::RandomInt(0, rect.height);
    return {rect.xMin() + dx, rect.yMin() + dy};
}

float ExtendedRandom::GaussianValue(float mean, float sigma) { return StandardGaussian() * sigma + mean; }

float ExtendedRandom::RandomBefore(float end, float sigma) {
    const float g = GaussianValue(end, sigma);
    // Mirrored about end: with end = 5, a draw of 7 becomes 3.
    return g <= end ? g : 2.0f * end - g;
}

float ExtendedRandom::RandomAfter(float start, float sigma) {
    const float g = GaussianValue(start, sigma);
    return g > start ? g : 2.0f * start - g;
}

float ExtendedRandom::gaussianValue() {
    const float g = StandardGaussian() + 1.0f;
    return g > 1.0f ? g : 2.0f - g;
}

// RandomInt leaves out its upper bound, hence max + 1; max must be below the largest int32_t.
int32_t ExtendedRandom::Range(int32_t min, int32_t max) { return Random::RandomInt(min, max + 1); }
