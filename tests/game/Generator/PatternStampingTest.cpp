#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/ForcedDraw.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/PatternSearch.h"
#include "game/Generator/PatternUtils.h"

using gv::Random;
using gv::RectI;
using gv::TileData;
using gv::Vec2i;

namespace {

constexpr uint32_t kEmpty = TileData::kEmptyWord;
constexpr uint32_t kGround = TileData::BrushTile(1);
constexpr uint32_t kLamp = TileData::BrushTile(2);

Pattern MakePattern(int32_t width, int32_t height, std::vector<uint32_t> topRowFirst) {
    Pattern p;
    p.width = width;
    p.height = height;
    p.tileIds = std::move(topRowFirst);
    return p;
}

TEST(PatternUtilsTest, CompareTileDataFollowsBrushThenTileRule) {
    struct Case {
        uint32_t level, pattern;
        bool match;
    };
    const uint32_t groundShowingTile7 = (1u << 16) | 7u;
    const uint32_t flippedGround = kGround | TileData::kFlipHorizontalBit;
    const Case cases[] = {
        {kEmpty, kEmpty, true},
        {groundShowingTile7, kGround, true},  // brush tiles ignore the tile the brush chose
        {flippedGround, kGround, false},      // but not the flags
        {kGround, kLamp, false},
        {kEmpty, kGround, false},
        {kEmpty, 0xE000FFFFu, true},  // tile 0xFFFF with all flags: reads like the empty word
        {kEmpty, 0x0000FFFFu, false},
        {7u, 7u | (1u << 28), true},  // bit 28 never counts
        {7u, (1u << 16) | 7u, true},  // one side without brush: tile ids decide
        {7u, 8u, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatternUtils::CompareTileData(c.level, c.pattern), c.match) << std::hex << c.level << " " << c.pattern;
}

class StampingTest : public ::testing::Test {
protected:
    gv::World world;
    gv::GameObject* owner = world.CreateObject("Generator");
    gv::TilemapGroup* group = owner->AddComponent<gv::TilemapGroup>();
    PatternGenerator* stamper = owner->AddComponent<PatternGenerator>();
    gv::TilemapLayer& ground = group->AddLayer("Ground");
    gv::TilemapLayer& environment = group->AddLayer("Environment");

    void FillGround(int32_t x, int32_t y, int32_t w, int32_t h) {
        for (int32_t j = y; j < y + h; ++j)
            for (int32_t i = x; i < x + w; ++i) ground.SetTile(i, j, kGround);
    }
    // A lamp placed on any ground cell that has an empty cell above it.
    static MapPattern LampOnFloor() {
        MapPattern p;
        p.name = "Lamp";
        p.layerNameBefore = "Ground";
        p.layerNameAfter = "Environment";
        p.before = MakePattern(1, 2, {kEmpty, kGround});
        p.after = MakePattern(1, 1, {kLamp});
        p.offset = {0, 1};
        return p;
    }
};

TEST_F(StampingTest, PatternRowsAreStoredTopFirst) {
    ground.SetTile(0, 0, kGround);  // (0, 1) stays empty
    EXPECT_TRUE(PatternUtils::CheckPattern(0, 0, &ground, MakePattern(1, 2, {kEmpty, kGround})));
    EXPECT_FALSE(PatternUtils::CheckPattern(0, 0, &ground, MakePattern(1, 2, {kGround, kEmpty})));
    EXPECT_TRUE(PatternUtils::CheckPattern(5, 5, &ground, MakePattern(0, 0, {})));  // no rows: anywhere
    EXPECT_FALSE(PatternUtils::CheckPattern(0, 0, nullptr, MakePattern(0, 0, {})));
    EXPECT_FALSE(PatternUtils::CheckPattern(0, 0, &ground, MakePattern(2, 2, {kEmpty})));  // short array

    // Applying writes empty words too: they erase.
    environment.SetTile(3, 4, kLamp);
    environment.SetTile(4, 4, kLamp);
    PatternUtils::ApplyPatternToTilemap(Vec2i{3, 4}, &environment, MakePattern(2, 1, {kEmpty, kGround}));
    EXPECT_EQ(environment.GetTile(3, 4), kEmpty);
    EXPECT_EQ(environment.GetTile(4, 4), kGround);
}

TEST_F(StampingTest, SearchReachesOneRowFurtherUpThanRight) {
    const Pattern empty2x2 = MakePattern(2, 2, {kEmpty, kEmpty, kEmpty, kEmpty});
    auto span = [&](bool overstep) {
        std::set<int32_t> xs, ys;
        for (Vec2i p : PatternUtils::FindPatternOnTilemapArea({0, 0, 10, 10}, &ground, empty2x2, overstep)) {
            xs.insert(p.x);
            ys.insert(p.y);
        }
        return std::array<int32_t, 4>{*xs.begin(), *xs.rbegin(), *ys.begin(), *ys.rbegin()};
    };
    EXPECT_EQ(span(false), (std::array<int32_t, 4>{0, 8, 0, 9}));
    EXPECT_EQ(span(true), (std::array<int32_t, 4>{0, 10, 0, 10}));

    // Row by row from the bottom, left to right within a row.
    auto found = PatternUtils::FindPatternOnTilemapArea({0, 0, 2, 1}, &ground, MakePattern(1, 1, {kEmpty}), false);
    EXPECT_EQ(found, (std::vector<Vec2i>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));

    FillGround(0, 0, 3, 1);
    EXPECT_EQ(PatternUtils::FindPatternOnTilemap(&ground, MakePattern(2, 1, {kGround, kGround})),
              (std::vector<Vec2i>{{0, 0}, {1, 0}}));
}

TEST_F(StampingTest, ProbabilityOneStampsEveryAdmissiblePositionWithKnownDraws) {
    FillGround(0, 0, 6, 1);
    const MapPattern lamp = LampOnFloor();
    int count = 0;
    // Area (0,0,6,1): positions x 0..5 at row 0 fit; the lamp goes one row up.
    Random::SeedRandom(11);
    auto placed = stamper->FindAndApplyPatternsOnArea({0, 0, 6, 1}, lamp, *group, 1.0f, count, nullptr, true, false);
    const Random::State afterStamp = Random::GetState();
    EXPECT_EQ(placed.size(), 6u);
    EXPECT_EQ(count, 6);
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(environment.GetTile(x, 1), kLamp);

    // Five shuffle draws for six candidates, then one draw per placement.
    Random::SeedRandom(11);
    for (int i = 0; i < 5 + 6; ++i) Random::Next();
    EXPECT_EQ(Random::GetState(), afterStamp);
}

TEST_F(StampingTest, MaxCountStopsAcrossCallsAndZeroProbabilityNeverStamps) {
    FillGround(0, 0, 8, 1);
    MapPattern lamp = LampOnFloor();
    lamp.maxCount = 2;
    int count = 0;
    auto first = stamper->FindAndApplyPatternsOnArea({0, 0, 4, 1}, lamp, *group, 1.0f, count, nullptr, false, false);
    auto second = stamper->FindAndApplyPatternsOnArea({4, 0, 4, 1}, lamp, *group, 1.0f, count, nullptr, false, false);
    EXPECT_EQ(first, (std::vector<RectI>{{0, 1, 1, 1}, {1, 1, 1, 1}}));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(count, 2);

    // A draw of exactly 1 is the only miss at probability 1.
    environment.Clear();
    int other = 0;
    ForceNextDraw(RawForUnitStep(0xFFFFFF));
    EXPECT_TRUE(stamper->FindAndApplyPatternsOnArea({0, 0, 1, 1}, LampOnFloor(), *group, 1.0f, other, nullptr, false, false)
                    .empty());
}

TEST_F(StampingTest, SharedMaskKeepsRadiusAcrossAreasUntilCleared) {
    FillGround(0, 0, 20, 1);
    MapPattern a = LampOnFloor();
    a.maskID = "lamps";
    a.radius = 5.0f;
    MapPattern b = a;
    int countA = 0, countB = 0;
    auto placedA = stamper->FindAndApplyPatternsOnArea({0, 0, 10, 1}, a, *group, 1.0f, countA, nullptr, false, false);
    auto placedB = stamper->FindAndApplyPatternsOnArea({10, 0, 10, 1}, b, *group, 1.0f, countB, nullptr, false, false);
    // x 0, 5 in the first area; the second continues the spacing: 10, 15.
    EXPECT_EQ(placedA, (std::vector<RectI>{{0, 1, 1, 1}, {5, 1, 1, 1}}));
    EXPECT_EQ(placedB, (std::vector<RectI>{{10, 1, 1, 1}, {15, 1, 1, 1}}));
    EXPECT_EQ(stamper->maskAreasDictionary["lamps"].size(), 4u);

    // Without a mask name the spacing holds only within one call.
    MapPattern c = a;
    c.maskID.clear();
    int countC = 0;
    auto placedC = stamper->FindAndApplyPatternsOnArea({0, 0, 3, 1}, c, *group, 1.0f, countC, nullptr, false, false);
    auto placedD = stamper->FindAndApplyPatternsOnArea({1, 0, 3, 1}, c, *group, 1.0f, countC, nullptr, false, false);
    EXPECT_EQ(placedC, (std::vector<RectI>{{0, 1, 1, 1}}));
    EXPECT_EQ(placedD, (std::vector<RectI>{{1, 1, 1, 1}}));

    stamper->Clear();
    EXPECT_TRUE(stamper->maskAreasDictionary.empty());
}

TEST_F(StampingTest, ReservedListKeepsItsRadiusAndBlocksOverlaps) {
    FillGround(0, 0, 10, 1);
    MapPattern lamp = LampOnFloor();
    lamp.reservedRadius = 3.0f;
    PlacementList reserved;
    reserved.Add({4, 1, 1, 1});
    int count = 0;
    auto placed = stamper->FindAndApplyPatternsOnArea({0, 0, 10, 1}, lamp, *group, 1.0f, count, &reserved, false, false);
    std::vector<int32_t> xs;
    for (const RectI& r : placed) xs.push_back(r.x);
    // Exactly 3 away is allowed (closer means distance > d); overlapping cell 4 is not.
    EXPECT_EQ(xs, (std::vector<int32_t>{0, 1, 7, 8, 9}));

    EXPECT_TRUE(PatternGenerator::CheckOverlapsWithDistance({0, 0, 2, 2}, {}, 100.0f));
    EXPECT_FALSE(PatternGenerator::CheckOverlaps({0, 0, 2, 2}, {{1, 1, 2, 2}}));
    EXPECT_TRUE(PatternGenerator::CheckOverlaps({0, 0, 2, 2}, {{2, 0, 2, 2}}));  // touching is free
    EXPECT_FALSE(PatternGenerator::CheckDistance({0, 0, 1, 1}, {{3, 4, 1, 1}}, 5.01f));
    EXPECT_TRUE(PatternGenerator::CheckDistance({0, 0, 1, 1}, {{3, 4, 1, 1}}, 5.0f));
}

TEST(PlacementListTest, IndexedCheckAgreesWithThePlainRule) {
    // Random placements of mixed sizes, some with negative sizes, asked about random areas at
    // distances around the integer steps where the float root decides.
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> coordinate(-40, 40), size(-3, 6);
    const float distances[] = {0.0f, -1.0f, 1.0f, 2.9f, 3.0f, 3.0000002f, 5.0f, 7.5f, 1e12f};
    for (int round = 0; round < 40; ++round) {
        PlacementList list;
        for (int i = 0; i < round * 3; ++i) list.Add({coordinate(random), coordinate(random), size(random), size(random)});
        for (int query = 0; query < 60; ++query) {
            const RectI area{coordinate(random), coordinate(random), size(random), size(random)};
            for (float d : distances)
                ASSERT_EQ(list.IsFree(area, d), PatternGenerator::CheckOverlapsWithDistance(area, list.rects(), d))
                    << "round " << round << " distance " << d;
        }
    }
}

TEST_F(StampingTest, BitmapSearchFindsExactlyWhatThePlainSearchFinds) {
    // Ground, empty cells, another brush and a flipped ground cell, scattered at random; patterns of
    // those words, searched before and after stamping into the layer and after outside writes.
    std::mt19937 random(9);
    const uint32_t words[] = {kEmpty, kGround, kLamp, kGround | TileData::kFlipVerticalBit, (1u << 16) | 5u};
    std::uniform_int_distribution<int> pick(0, 4), coordinate(-70, 70), size(1, 7);
    for (int i = 0; i < 6000; ++i) ground.SetTile(coordinate(random), coordinate(random) / 2, words[pick(random)]);
    PatternSearch search;
    size_t found = 0;
    for (int round = 0; round < 300; ++round) {
        Pattern pattern;
        pattern.width = size(random);
        pattern.height = size(random) / 2 + 1;
        pattern.tileIds.clear();
        for (int i = 0; i < pattern.width * pattern.height; ++i) pattern.tileIds.push_back(words[pick(random) % 3]);
        const RectI area{coordinate(random), coordinate(random) / 2, size(random) * 12 - 20, size(random) * 3};
        const bool overstep = round % 3 == 0;
        const auto expected = PatternUtils::FindPatternOnTilemapArea(area, &ground, pattern, overstep);
        ASSERT_EQ(search.FindPatternOnTilemapArea(area, &ground, pattern, overstep), expected) << "round " << round;
        found += expected.size();
        search.ApplyPatternToTilemap({coordinate(random), coordinate(random) / 2}, &ground, pattern);
        if (round % 25 == 0) ground.SetTile(coordinate(random) * 2, coordinate(random), kGround);  // grows the extent
    }
    EXPECT_GT(found, 1000u);  // the comparison saw plenty of matches, not only misses
}

TEST_F(StampingTest, MissingLayersStampNothing) {
    FillGround(0, 0, 4, 1);
    MapPattern lamp = LampOnFloor();
    lamp.layerNameAfter = "Nowhere";
    int count = 0;
    auto placed = stamper->FindAndApplyPatternsOnArea({0, 0, 4, 1}, lamp, *group, 1.0f, count, nullptr, false, false);
    EXPECT_EQ(placed.size(), 4u);  // found and counted, but no layer to write
    EXPECT_FALSE(environment.HasExtent());
    lamp.layerNameBefore = "Nowhere";
    EXPECT_TRUE(stamper->FindAndApplyPatternsOnArea({0, 0, 4, 1}, lamp, *group, 1.0f, count, nullptr, false, false).empty());
}

}  // namespace
