/*
 * Checks the small building blocks of level generation: ranges, sides, a sparse matrix that tracks
 * its bounds, rectangle arithmetic, weighted and Gaussian draws, and a shuffle. Random code is
 * tested in three ways: by seeding and sampling many results, by forcing the next draw onto a
 * boundary, and by counting the draws a call takes. The stream is shared, so each test that
 * depends on its state sets it first. Draw counts are part of the behaviour, because one draw more
 * or less would shift the results that follow from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/Math/Random.h"
#include "game/Generator/ArgumentOutOfRangeError.h"
#include "game/Generator/ExtendedRandom.h"
#include "game/Generator/ListExtetions.h"
#include "game/Generator/Matrix.h"
#include "game/Generator/RangeFloat.h"
#include "game/Generator/RangeInt.h"
#include "game/Generator/RectIntExtentions.h"
#include "game/Generator/SideUtils.h"
#include "game/Generator/ForcedDraw.h"

using gv::Random;
using gv::RectI;
using gv::Vec2;
using gv::Vec2i;

namespace {

TEST(RangeTest, IntRandomValueExcludesEndWhileContainsIncludesIt) {
    Random::SeedRandom(7);
    const RangeInt range(2, 5);
    std::set<int32_t> seen;
    // With 200 draws over three values a missing one would be a fault, and the fixed seed makes
    // the outcome repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(range.randomValue());
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
    EXPECT_TRUE(range.Contains(5));
    EXPECT_TRUE(range.Contains(2));
    EXPECT_FALSE(range.Contains(1));
    EXPECT_FALSE(range.Contains(6));
    // The size is 5 - 2, the number of values randomValue can give, although Contains accepts
    // four.
    EXPECT_EQ(range.size(), 3);
    // A range whose ends are equal has no value below its end, yet it answers its start instead of
    // failing.
    EXPECT_EQ(RangeInt(3, 3).randomValue(), 3);
}

TEST(RangeTest, FloatRandomValueReachesBothEnds) {
    const RangeFloat range(-1.5f, 2.5f);
    ForceNextDraw(RawForUnitStep(0));
    EXPECT_EQ(range.randomValue(), -1.5f);
    // Step 0xFFFFFF is 16777215, and 16777215 / 16777215 is exactly 1, so the float range can
    // reach its end where the integer range cannot.
    ForceNextDraw(RawForUnitStep(0xFFFFFF));
    EXPECT_EQ(range.randomValue(), 2.5f);
    EXPECT_EQ(range.size(), 4.0f);
}

TEST(SideUtilsTest, SidesMapToUnitVectorsAndBack) {
    const std::array<std::pair<Side, Vec2i>, 5> table{{{Side::Up, {0, 1}},
                                                       {Side::Right, {1, 0}},
                                                       {Side::Down, {0, -1}},
                                                       {Side::Left, {-1, 0}},
                                                       {Side::None, {0, 0}}}};
    for (const auto& [side, vector] : table) {
        EXPECT_EQ(SideUtils::SideToVector2Int(side), vector);
        EXPECT_EQ(SideUtils::SideToVector2(side), vector.ToVec2());
        EXPECT_EQ(SideUtils::Vector2ToSide(vector.ToVec2()), side);
    }
    // Components may be off by a tiny tolerance: one millionth still matches Up, one
    // ten-thousandth does not. A diagonal is not rounded to the nearer side either but gives None.
    EXPECT_EQ(SideUtils::Vector2ToSide({0.000001f, 1.0f}), Side::Up);
    EXPECT_EQ(SideUtils::Vector2ToSide({0.0001f, 1.0f}), Side::None);
    EXPECT_EQ(SideUtils::Vector2ToSide({0.7071f, 0.7071f}), Side::None);
}

TEST(SideUtilsTest, ValuesOutsideTheEnumerationFailForSide) {
    for (int32_t raw : {5, -1}) {
        const auto side = static_cast<Side>(raw);
        // Caught by hand because the test also reads the parameter name, which EXPECT_THROW would
        // not hand over.
        try {
            SideUtils::SideToVector2Int(side);
            FAIL() << "no error for " << raw;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName(), "side");
        }
        EXPECT_THROW(SideUtils::SideToVector2(side), std::out_of_range);
    }
}

TEST(MatrixTest, BoundsFollowEveryWriteButNotClear) {
    Matrix<int> m;
    m.Set(3, 5, std::make_shared<int>(1));
    // Width and height are the largest minus the smallest coordinate, without adding one, so a
    // single cell gives a size of zero.
    EXPECT_EQ(m.bounds, RectI(3, 5, 0, 0));
    m.Set(-2, 1, std::make_shared<int>(2));
    // Cells now run from x -2 to 3 and y 1 to 5, hence 5 by 4.
    EXPECT_EQ(m.bounds, RectI(-2, 1, 5, 4));
    // Storing null removes the cell, and the bounds shrink to the one that remains.
    m.Set(3, 5, nullptr);
    EXPECT_EQ(m.bounds, RectI(-2, 1, 0, 0));
    EXPECT_EQ(m.Get(3, 5), nullptr);
    m.Set(-2, 1, nullptr);
    // Once the last cell is removed the bounds return to the origin instead of staying at its
    // position.
    EXPECT_EQ(m.bounds, RectI(0, 0, 0, 0));

    m.Set(4, 4, std::make_shared<int>(3));
    m.Set(6, 2, std::make_shared<int>(4));
    m.Clear();
    // Clear drops the entries but leaves the bounds as they were: x 4 to 6 and y 2 to 4. Code that
    // reads bounds after a clear sees the old area until the next write.
    EXPECT_EQ(m.bounds, RectI(4, 2, 2, 2));
    EXPECT_EQ(m.size(), 0u);
    EXPECT_EQ(m.Get(4, 4), nullptr);
    m.Set(10, 10, std::make_shared<int>(5));  // the first write after a clear starts afresh
    EXPECT_EQ(m.bounds, RectI(10, 10, 0, 0));
}

TEST(MatrixTest, EnumeratesInInsertionOrderAndReaddedCellsGoLast) {
    Matrix<int> m;
    const std::vector<Vec2i> cells{{5, 0}, {-1, 3}, {2, 2}, {0, 0}};
    for (size_t i = 0; i < cells.size(); ++i) m.Set(cells[i].x, cells[i].y, std::make_shared<int>(int(i)));
    EXPECT_EQ(m.keys(), cells);
    // Writing to an occupied cell removes the old entry and appends the new one, so (-1, 3) goes
    // from second place to last and the two entries behind it move up.
    m.Set(-1, 3, std::make_shared<int>(9));
    EXPECT_EQ(m.keys(), (std::vector<Vec2i>{{5, 0}, {2, 2}, {0, 0}, {-1, 3}}));
    EXPECT_EQ(*m.values().back(), 9);
    EXPECT_EQ(*m.Get(2, 2), 2);  // the index still finds entries that moved forward
    EXPECT_EQ(*m.Get(0, 0), 3);
    EXPECT_EQ(m.bounds, RectI(-1, 0, 6, 3));
}

TEST(RectIntExtentionsTest, IntersectDoesNotClamp) {
    // The result runs from the larger minimum to the smaller maximum: 5 to 2 on both axes, a size
    // of -3. Callers have to check for negative sizes to learn that nothing is shared.
    EXPECT_EQ(RectIntExtentions::Intersect({0, 0, 2, 2}, {5, 5, 2, 2}), RectI(5, 5, -3, -3));
    EXPECT_EQ(RectIntExtentions::Intersect({0, 0, 4, 4}, {2, 1, 5, 2}), RectI(2, 1, 2, 2));
    // negative sizes are normalised through xMin/xMax
    EXPECT_EQ(RectIntExtentions::Intersect({4, 4, -4, -4}, {2, 1, 5, 2}), RectI(2, 1, 2, 2));
}

TEST(RectIntExtentionsTest, CornersAndClosestPoints) {
    // Corners are the raw position plus the raw size, with x changing first. A width of -3
    // therefore puts the second corner at 1 - 3 = -2, left of the first.
    EXPECT_EQ(RectIntExtentions::GetPositions({1, 2, -3, 4}),
              (std::array<Vec2i, 4>{Vec2i{1, 2}, Vec2i{-2, 2}, Vec2i{1, 6}, Vec2i{-2, 6}}));
    // (2, 0)-(4, 0) and (2, 2)-(4, 2) tie: the first pair in corner order wins
    EXPECT_EQ(RectIntExtentions::FindClosestPoints({0, 0, 2, 2}, {4, 0, 2, 2}),
              (std::array<Vec2i, 2>{Vec2i{2, 0}, Vec2i{4, 0}}));
    // The nearest corners differ by 3 and 4 cells, and no other pair is closer.
    EXPECT_EQ(RectIntExtentions::FindClosestPoints({0, 0, 2, 2}, {5, 6, 2, 2}),
              (std::array<Vec2i, 2>{Vec2i{2, 2}, Vec2i{5, 6}}));
}

TEST(RectIntExtentionsTest, RectFromPointsIgnoresItsRect) {
    for (const RectI& r : {RectI(0, 0, 0, 0), RectI(-7, 3, 100, -2)}) {
        // Just the two points count: minimum (2, 1), maximum (5, 4), so a size of 3 by 3 whichever
        // rectangle is passed.
        EXPECT_EQ(RectIntExtentions::CaclulateRectFromPoints(r, {5, 1}, {2, 4}), RectI(2, 1, 3, 3));
    }
}

TEST(RectIntExtentionsTest, Expand) {
    // The amount is added on each side, so the position moves by 1 and the size grows by 2.
    EXPECT_EQ(RectIntExtentions::Expand(RectI(2, 3, 4, 5), 1), RectI(1, 2, 6, 7));
    // A vector gives each axis its own amount: x goes from 2 to 0 and the width from 4 to 8, while
    // y stays.
    EXPECT_EQ(RectIntExtentions::Expand(RectI(2, 3, 4, 5), Vec2i(2, 0)), RectI(0, 3, 8, 5));
    // a shrink past the far edge: the far edge is held at the moved near edge before adding back
    EXPECT_EQ(RectIntExtentions::Expand(RectI(0, 0, 2, 2), -3), RectI(3, 3, -3, -3));
}

TEST(RectIntExtentionsTest, OverlapsWithAndWithoutTouch) {
    // `touching` is the result expected when shared edges and corners count as overlap, `strict`
    // the one when they do not.
    struct Case {
        RectI other;
        bool touching;
        bool strict;
    };
    const RectI rect(0, 0, 4, 4);
    const Case cases[] = {
        {{4, 0, 2, 2}, true, false},   // shares the right edge
        {{0, -3, 2, 3}, true, false},  // shares the bottom edge
        {{4, 4, 1, 1}, true, false},   // shares a corner
        {{3, 3, 2, 2}, true, true},
        {{5, 0, 2, 2}, false, false},
        {{1, 1, 1, 1}, true, true},    // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectIntExtentions::Overlaps(rect, c.other, true), c.touching) << c.other.x << "," << c.other.y;
        EXPECT_EQ(RectIntExtentions::Overlaps(rect, c.other, false), c.strict) << c.other.x << "," << c.other.y;
        // The rectangle's own Overlaps has to agree with the strict form.
        EXPECT_EQ(rect.Overlaps(c.other), c.strict);
    }
}

TEST(ExtendedRandomTest, ModulatedRandomSharesAndNoPick) {
    // The weights add up to 4, so index 0 owns the lowest quarter of the unit interval. A quarter
    // of 16777215 is 4194303.75, which lies between the two steps tried first.
    const std::array<float, 2> weights{1.0f, 3.0f};
    ForceNextDraw(RawForUnitStep(4194303));  // just below 0.25
    EXPECT_EQ(ExtendedRandom::ModulatedRandom(weights), 0);
    ForceNextDraw(RawForUnitStep(4194304));  // just above 0.25
    EXPECT_EQ(ExtendedRandom::ModulatedRandom(weights), 1);
    ForceNextDraw(RawForUnitStep(0));
    EXPECT_EQ(ExtendedRandom::ModulatedRandom(weights), 0);
    // A draw of exactly 1 must still pick the last entry instead of running past the end.
    ForceNextDraw(RawForUnitStep(0xFFFFFF));
    EXPECT_EQ(ExtendedRandom::ModulatedRandom(weights), 1);

    const std::array<float, 2> zeros{0.0f, 0.0f};
    int result = 0;
    // Without any weight there is nothing to pick and the answer is -1, but one draw is taken all
    // the same. Skipping the call for an empty table would shift the results that follow.
    EXPECT_EQ(DrawsTakenBy([&] { result = ExtendedRandom::ModulatedRandom(zeros); }), 1);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(DrawsTakenBy([&] { result = ExtendedRandom::ModulatedRandom({}); }), 1);
    EXPECT_EQ(result, -1);
}

TEST(ExtendedRandomTest, PositionsInRect) {
    Vec2i p;
    // An empty rectangle answers its own corner and still takes two draws.
    EXPECT_EQ(DrawsTakenBy([&] { p = ExtendedRandom::RandomPositionsInRect({4, 7, 0, 0}); }), 2);
    EXPECT_EQ(p, Vec2i(4, 7));
    Random::SeedRandom(3);
    for (int i = 0; i < 100; ++i) {
        p = ExtendedRandom::RandomPositionsInRect({-3, 2, 4, 2});
        EXPECT_TRUE(RectI(-3, 2, 4, 2).Contains(p)) << p.x << "," << p.y;
    }
}

TEST(ExtendedRandomTest, MirroredGaussianDrawsStayOnTheirSide) {
    Random::SeedRandom(11);
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(ExtendedRandom::RandomBefore(3.0f, 2.0f), 3.0f);
        // The comparison is strict, so the small margin lets a draw that lands on the mean itself
        // pass.
        EXPECT_GT(ExtendedRandom::RandomAfter(3.0f, 2.0f), 3.0f - 1e-6f);
        EXPECT_GE(ExtendedRandom::gaussianValue(), 1.0f);
    }
    EXPECT_EQ(DrawsTakenBy([] { ExtendedRandom::GaussianValue(0.0f, 1.0f); }), 2);
    EXPECT_EQ(DrawsTakenBy([] { ExtendedRandom::gaussianValue(); }), 2);
    // u1 = 0, u2 = 0.75: sqrt(0) * ... = 0 whatever the second draw, so the mean comes back
    ForceNextDraw(RawForUnitStep(0));
    EXPECT_EQ(ExtendedRandom::GaussianValue(5.0f, 2.0f), 5.0f);
}

TEST(ExtendedRandomTest, RangeIncludesBothEnds) {
    Random::SeedRandom(5);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(ExtendedRandom::Range(-1, 1));
    // Unlike RangeInt::randomValue, this function can also return its upper limit.
    EXPECT_EQ(seen, (std::set<int32_t>{-1, 0, 1}));
}

TEST(ShuffleTest, EveryElementMovesInOneCycle) {
    for (int32_t seed = 0; seed < 20; ++seed) {
        Random::SeedRandom(seed);
        // With two elements the swap is the one order in which both move, so each seed has to give
        // it.
        std::vector<Vec2i> two{{1, 1}, {2, 2}};
        ListExtetions::Shuffle(two);
        EXPECT_EQ(two, (std::vector<Vec2i>{{2, 2}, {1, 1}}));

        std::vector<int> list{0, 1, 2, 3, 4, 5};
        ListExtetions::Shuffle(list);
        // Follow the permutation from 0: a single cycle visits all six before returning.
        int steps = 0;
        int at = 0;
        do {
            at = list[static_cast<size_t>(at)];
            ++steps;
        } while (at != 0);
        // An element left in place or a shorter loop would return to 0 early: in {1, 0, 3, 2, 5,
        // 4} the walk ends after two steps.
        EXPECT_EQ(steps, 6) << "seed " << seed;
    }
}

TEST(ShuffleTest, SameStreamStateSameOrderAndDrawCount) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7};
    std::vector<int> b = a;
    // DrawsTakenBy seeds the stream the same way before each call, so both lists are shuffled from
    // the same state. Seven elements take six draws, one fewer than the length.
    EXPECT_EQ(DrawsTakenBy([&] { ListExtetions::Shuffle(a); }), 6);
    EXPECT_EQ(DrawsTakenBy([&] { ListExtetions::Shuffle(b); }), 6);
    EXPECT_EQ(a, b);
    std::vector<int> one{1};
    std::vector<int> none;
    EXPECT_EQ(DrawsTakenBy([&] { ListExtetions::Shuffle(one); }), 0);
    EXPECT_EQ(DrawsTakenBy([&] { ListExtetions::Shuffle(none); }), 0);
}

}  // namespace
