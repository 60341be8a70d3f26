/*
 * Checks the noise over a grid of samples on both sides of zero, then at lattice points and at
 * extreme input. Noise must depend on its coordinates alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Math/Mathf.h"
#include "engine/Math/Perlin.h"

using namespace gv;

namespace {

TEST(Perlin, DeterministicSmoothAndWithinZeroToOne) {
    // Started at the opposite ends, so the first samples replace both.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = -300; i <= 300; ++i) {
        for (int j = -40; j <= 40; ++j) {
            float x = i * 0.37f, y = j * 0.53f;
            float value = Perlin::Noise(x, y);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            ASSERT_EQ(value, Perlin::Noise(x, y));
            ASSERT_LT(std::fabs(Perlin::Noise(x + 0.001f, y) - value), 0.01f) << "no jumps between neighbours";
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    EXPECT_LT(lowest, 0.2f) << "the noise uses its range";
    EXPECT_GT(highest, 0.8f);
    EXPECT_EQ(Mathf::PerlinNoise(1.3f, 2.7f), Perlin::Noise(1.3f, 2.7f));
}

TEST(Perlin, HalfAtLatticePointsAndSafeFarOut) {
    // Gradient noise vanishes at whole coordinates, which the 0 to 1 range maps to 0.5.
    for (float x : {0.0f, 1.0f, -7.0f, 255.0f, 1000.0f}) EXPECT_EQ(Perlin::Noise(x, 3.0f), 0.5f) << x;
    EXPECT_EQ(Perlin::Noise(12.25f, 3.5f), Perlin::Noise(12.25f + 256.0f, 3.5f)) << "the lattice repeats every 256";
    for (float far : {1e12f, -1e20f, INFINITY, NAN}) {
        float value = Perlin::Noise(far, 0.5f);
        // A NaN result fails both comparisons, so this rejects it as well.
        EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << far;
    }
}

}  // namespace
