/*
 * Pins the random stream bit by bit. The generator's state is static, so each test seeds it first,
 * and results depend on the number and order of draws since then.
 */
#include "engine/Math/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

using gv::Random;

namespace {

// Expected values computed outside the game from the published definition of the stream.
TEST(RandomTest, RawDrawsMatchTheSharedDefinition) {
    struct Case {
        int32_t seed;
        std::vector<uint32_t> draws;
    };
    const Case cases[] = {
        {0, {0xe308dc58u, 0x4392d0e4u, 0x03318f97u, 0xac593a63u, 0x08535f0au, 0x83532d1fu}},
        {12345, {0x1eea3cc1u, 0x1a40a62eu, 0xfc4cd240u, 0xdffc5b56u, 0xeac8a83du, 0x4f8da78fu}},
        {-1, {0x31d28326u, 0x728481f8u, 0x8c70d5d1u, 0x7066baf4u, 0x3a707f2cu, 0x3ed16aa6u}},
    };
    for (const Case& c : cases) {
        // Reseeding makes each case independent of the draws before it.
        Random::SeedRandom(c.seed);
        for (size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(Random::Next(), c.draws[i]) << "seed " << c.seed << " draw " << i;
        }
    }
}

TEST(RandomTest, OperationsTakeOneDrawEachAndMatchTheDefinition) {
    Random::SeedRandom(12345);
    // The draw modulo the span is added to min: 0x1eea3cc1 is 518667457, which leaves 7. The next,
    // 440444462, leaves 2, and -5 + 2 = -3.
    EXPECT_EQ(Random::RandomInt(0, 10), 7);
    EXPECT_EQ(Random::RandomInt(-5, 5), -3);
    EXPECT_EQ(Random::RandomInt(3, 3), 3);  // empty range: min, and still one draw
    EXPECT_EQ(Random::RandomInt(7, 2), 7);  // reversed range: min, and still one draw
    // This is the fifth draw, 0xeac8a83d, so it also proves that the two calls above used one
    // each.
    EXPECT_EQ(Random::RandomInt(INT32_MIN, INT32_MAX), 1791535165);  // span needs 64 bits
    EXPECT_EQ(Random::RandomInt(0, 1000000), 683535);
    // Floats are compared by their bits, so even a last-digit rounding change fails.
    EXPECT_EQ(std::bit_cast<uint32_t>(Random::RandomValue()), 0x3f623401u);
    EXPECT_EQ(std::bit_cast<uint32_t>(Random::RandomValue()), 0x3ef9763du);
    EXPECT_EQ(std::bit_cast<uint32_t>(Random::RandomValue()), 0x3f28a0d4u);
    EXPECT_EQ(std::bit_cast<uint32_t>(Random::RandomFloat(-2.0f, 3.0f)), 0xbf8be4a1u);
}

TEST(RandomTest, StateRoundTripsAndReseedingRestarts) {
    Random::SeedRandom(99);
    const Random::State saved = Random::GetState();
    const uint32_t first = Random::Next();
    Random::Next();
    // Two draws have passed since the save; restoring must undo both.
    Random::SetState(saved);
    EXPECT_EQ(Random::Next(), first);
    Random::SeedRandom(99);
    EXPECT_EQ(Random::Next(), first);
}

}  // namespace
