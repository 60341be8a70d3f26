// The layout generator's building blocks, one at a time: step weights, rooms, openings, joining.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Math/Random.h"
#include "game/Generator/ArgumentOutOfRangeError.h"
#include "game/Generator/Generator.h"
#include "game/Generator/ForcedDraw.h"

using gv::Random;
using gv::RectI;
using gv::Vec2i;
using ConnectionType = Connection::ConnectionType;

namespace {

constexpr int32_t kW = 20;
constexpr int32_t kH = 15;

std::shared_ptr<Chunk> MakeChunk(int32_t x, int32_t y, RectI room, ChunkType type = ChunkType::Normal) {
    auto chunk = std::make_shared<Chunk>(x, y, kW, kH, 0);
    chunk->room = room;
    chunk->chunkType = type;
    return chunk;
}

TEST(ProbabilityTest, WeightsFollowTheDirection) {
    const Probability p = Probability::Calculate({1.0f, 0.0f});
    EXPECT_EQ(p.up, 0.5f);
    EXPECT_EQ(p.right, 1.0f);
    EXPECT_EQ(p.down, 0.5f);
    EXPECT_EQ(p.left, 0.0f);
    const Probability n = Probability::Normal({1.0f, 0.0f});  // across: driven by (0, 1)
    EXPECT_EQ(n.up, 1.0f);
    EXPECT_EQ(n.right, 0.5f);
    EXPECT_EQ(n.down, 0.0f);
    EXPECT_EQ(n.left, 0.5f);
}

TEST(ProbabilityTest, RandomSideWalksSharesInSideOrder) {
    const Probability p = Probability::Calculate({1.0f, 0.0f});  // shares 0.25, 0.5, 0.25, 0
    struct Case {
        uint32_t unitStep;  // the draw is unitStep / 16777215
        std::vector<Side> ignore;
        Side expected;
    };
    const Case cases[] = {
        {0, {}, Side::Up},
        {4194303, {}, Side::Up},      // just below 0.25
        {4194305, {}, Side::Right},   // just above 0.25
        {0xFFFFFF, {}, Side::Down},   // 1 - 0.25 - 0.5 = 0.25 reaches Down exactly
        {0, {Side::Up, Side::Up, Side::Down}, Side::Right},
        {0xFFFFFF, {Side::Up, Side::Right, Side::Down}, Side::None},  // Left weighs nothing
        {0, {Side::Up, Side::Right, Side::Down, Side::Left}, Side::None},
    };
    for (const Case& c : cases) {
        ForceNextDraw(RawForUnitStep(c.unitStep));
        EXPECT_EQ(p.GetRandomSide(c.ignore), c.expected) << c.unitStep << " ignoring " << c.ignore.size();
    }
    EXPECT_EQ(DrawsTakenBy([&] { p.GetRandomSide({Side::Up, Side::Right, Side::Down, Side::Left}); }), 1);
}

TEST(ChunkTypePickTest, NoPickTakesTheLastEntryAndEmptyTablesFail) {
    const std::vector<ChunkTypeProbability> zeros{{ChunkType::Corridor, 0.0f}, {ChunkType::Landing, 0.0f}};
    ChunkType type = ChunkType::Normal;
    EXPECT_EQ(DrawsTakenBy([&] { type = Generator::GetRandomChunkType(zeros); }), 1);
    EXPECT_EQ(type, ChunkType::Landing);

    const std::vector<ChunkTypeProbability> weighted{{ChunkType::Corridor, 1.0f}, {ChunkType::Zero, 3.0f}};
    ForceNextDraw(RawForUnitStep(4194303));
    EXPECT_EQ(Generator::GetRandomChunkType(weighted), ChunkType::Corridor);
    ForceNextDraw(RawForUnitStep(0xFFFFFF));
    EXPECT_EQ(Generator::GetRandomChunkType(weighted), ChunkType::Zero);

    EXPECT_THROW(Generator::GetRandomChunkType({}), std::out_of_range);
}

TEST(ChunkTest, DerivedPositions) {
    Chunk chunk(-2, 3, kW, kH, 1);
    chunk.room = {1, 2, 5, 4};
    EXPECT_EQ(chunk.position(), Vec2i(-40, 45));
    EXPECT_EQ(chunk.center(), gv::Vec2(-30.0f, 52.5f));
    EXPECT_EQ(chunk.chunkBounds(), RectI(-40, 45, kW, kH));
    EXPECT_EQ(chunk.roomBounds(), RectI(-39, 47, 5, 4));
}

TEST(ChunkTest, PrepareRoomByType) {
    struct Case {
        ChunkType type;
        int draws;           // position draws plus the two wire-point draws
        RectI fixedRoom;     // for the types whose room does not depend on draws
    };
    const Case cases[] = {
        {ChunkType::Landing, 2, {0, 1, kW, kH - 1}},
        {ChunkType::Zero, 2, {0, 0, kW, kH}},
        {ChunkType::Entrance, 2, {2, 5, kW - 4, kH - 1 - 5}},
        {ChunkType::Exit, 2, {2, 5, kW - 4, kH - 1 - 5}},
    };
    for (const Case& c : cases) {
        Chunk chunk(1, 1, kW, kH, 0);
        chunk.chunkType = c.type;
        EXPECT_EQ(DrawsTakenBy([&] { chunk.PrepareRoom(7, 6, 3); }), c.draws);
        EXPECT_EQ(chunk.room, c.fixedRoom) << static_cast<int>(c.type);
        EXPECT_TRUE(chunk.roomBounds().Contains(chunk.wireConnection));
    }

    Random::SeedRandom(1);
    for (int i = 0; i < 300; ++i) {
        Chunk normal(0, 0, kW, kH, 0);
        EXPECT_EQ(DrawsTakenBy([&] { normal.PrepareRoom(7, 6, 3); }), 4);
        normal.PrepareRoom(7, 6, 3);
        // at least one wall cell left and below, may touch the right and top edges
        EXPECT_GE(normal.room.x, 1);
        EXPECT_GE(normal.room.y, 1);
        EXPECT_LE(normal.room.xMax(), kW);
        EXPECT_LE(normal.room.yMax(), kH);
        EXPECT_EQ(normal.room.size(), Vec2i(7, 6));
        EXPECT_TRUE(normal.roomBounds().Contains(normal.wireConnection));

        Chunk corridor(0, 0, kW, kH, 0);
        corridor.chunkType = ChunkType::Corridor;
        corridor.PrepareRoom(7, 6, 3);
        // a 3 x 3 square placed as if it were a 7 x 6 room (from the chunk's own edge)
        EXPECT_EQ(corridor.room.size(), Vec2i(3, 3));
        EXPECT_GE(corridor.room.x, 0);
        EXPECT_LE(corridor.room.x, kW - 7);
        EXPECT_GE(corridor.room.y, 0);
        EXPECT_LE(corridor.room.y, kH - 6);
    }
}

TEST(ChunkTest, PrepareRoomRefusesValuesThatAreNotOneType) {
    for (int32_t raw : {0, 3, 64}) {
        Chunk chunk(0, 0, kW, kH, 0);
        chunk.chunkType = static_cast<ChunkType>(raw);
        try {
            chunk.PrepareRoom(5, 5, 3);
            FAIL() << raw;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName(), "chunkType");
        }
    }
}

TEST(ConnectionTest, OverlappingRoomsGiveStraightOpeningsAcrossTheBorder) {
    // horizontal: b is left of a, so b is the start; y ranges 3..9 and 5..12 overlap on 5..9
    auto left = MakeChunk(0, 0, {2, 3, 10, 6});
    auto right = MakeChunk(1, 0, {4, 5, 12, 7});
    Connection horizontal(right, left, 0, true);
    horizontal.PrepareConnection();
    EXPECT_EQ(horizontal.start, left);
    EXPECT_EQ(horizontal.end, right);
    EXPECT_EQ(horizontal.connectionType, ConnectionType::Horizontal);
    EXPECT_EQ(horizontal.boundsRect, RectI(4, 5, 8 + kW, 4));

    // vertical: a is below b
    auto low = MakeChunk(2, 4, {3, 1, 8, 10});
    auto high = MakeChunk(2, 5, {6, 2, 9, 9});
    Connection vertical(low, high, 0, true);
    vertical.PrepareConnection();
    EXPECT_EQ(vertical.start, low);
    EXPECT_EQ(vertical.connectionType, ConnectionType::Vertical);
    EXPECT_EQ(vertical.boundsRect, RectI(6, 2, 5, 9 + kH));
    EXPECT_EQ(vertical.position(), Vec2i(2 * kW + 6, 4 * kH + 2));
    EXPECT_EQ(vertical.center(), vertical.position() + Vec2i(2, (9 + kH) / 2));
}

TEST(ConnectionTest, RoomsApartAcrossTheBorderGiveADiagonalOpening) {
    // y ranges overlap but the chunk-local x ranges (1..6 and 12..18) do not
    auto left = MakeChunk(0, 0, {1, 2, 6, 8});
    auto right = MakeChunk(1, 0, {12, 4, 7, 8});
    Connection c(right, left, 0, false);
    c.PrepareConnection();
    EXPECT_EQ(c.connectionType, ConnectionType::Diagonal);
    EXPECT_EQ(c.start, left);
    // closest corners (7, 2) of the left room and (32, 4) of the shifted right room, one cell larger
    EXPECT_EQ(c.boundsRect, RectI(6, 1, 27, 4));
    // a diagonal opening is never cut, and takes no draws
    const RectI before = c.boundsRect;
    EXPECT_EQ(DrawsTakenBy([&] { c.CutConnectionBounds(3); }), 0);
    EXPECT_EQ(c.boundsRect, before);
}

TEST(ConnectionTest, CutKeepsABandInsideTheSpan) {
    auto low = MakeChunk(0, 0, {0, 0, 1, 1});
    auto high = MakeChunk(0, 1, {0, 0, 1, 1});
    // a band exactly as wide as the span keeps all of it
    {
        Connection c(low, high, 0, false);
        c.connectionType = ConnectionType::Vertical;
        c.boundsRect = {4, 3, 5, 20};
        EXPECT_EQ(DrawsTakenBy([&] { c.CutConnectionBounds(5); }), 2);
        c.boundsRect = {4, 3, 5, 20};
        c.CutConnectionBounds(5);
        EXPECT_EQ(c.boundsRect, RectI(4, 3, 5, 20));
    }
    // a narrow opening is first widened to the band
    {
        Connection c(low, high, 0, true);
        c.connectionType = ConnectionType::Horizontal;
        c.boundsRect = {0, 7, 25, 1};
        EXPECT_EQ(DrawsTakenBy([&] { c.CutConnectionBounds(3); }), 0);
        c.boundsRect = {0, 7, 25, 1};
        c.CutConnectionBounds(3);
        EXPECT_EQ(c.boundsRect, RectI(0, 7, 25, 3));
    }
    Random::SeedRandom(8);
    for (int i = 0; i < 300; ++i) {
        Connection c(low, high, 0, false);
        c.connectionType = ConnectionType::Horizontal;
        c.boundsRect = {2, 3, 30, 10};
        c.CutConnectionBounds(4);
        EXPECT_EQ(c.boundsRect.x, 2);
        EXPECT_EQ(c.boundsRect.width, 30);
        EXPECT_GE(c.boundsRect.height, 4);
        EXPECT_GE(c.boundsRect.yMin(), 3);
        EXPECT_LE(c.boundsRect.yMax(), 13);
    }
}

class JoiningTest : public ::testing::Test {
protected:
    Generator generator;

    std::shared_ptr<Chunk> Place(int32_t x, int32_t y, ChunkType type = ChunkType::Normal) {
        auto chunk = std::make_shared<Chunk>(x, y, kW, kH, 0);
        chunk->chunkType = type;
        generator.chunks.Set(x, y, chunk);
        return chunk;
    }
};

TEST_F(JoiningTest, NeighboursAreListedUpRightDownLeft) {
    auto middle = Place(0, 0);
    auto left = Place(-1, 0);
    auto up = Place(0, 1);
    auto right = Place(1, 0);
    Place(1, 1);  // diagonal: not a neighbour
    EXPECT_EQ(generator.GetChunkSidesNear(*middle), (std::vector<Side>{Side::Up, Side::Right, Side::Left}));
    EXPECT_EQ(generator.FindChunksNear(*middle), (std::vector<std::shared_ptr<Chunk>>{up, right, left}));
}

TEST_F(JoiningTest, TryConnectSkipsDoorsAboveOrBelowAndExistingConnections) {
    generator.startChunk = Place(0, 0, ChunkType::Entrance);
    generator.endChunk = Place(3, 0, ChunkType::Exit);
    auto aboveEntrance = Place(0, 1);
    auto besideEntrance = Place(1, 0);
    auto aboveExit = Place(3, 1);

    // above the entrance: its only neighbour is skipped without a draw
    EXPECT_EQ(DrawsTakenBy([&] { generator.TryConnect(aboveEntrance, 1.0f, 0); }), 0);
    EXPECT_TRUE(generator.connections.empty());
    // above the exit: skipped without a draw as well
    EXPECT_EQ(DrawsTakenBy([&] { generator.TryConnect(aboveExit, 1.0f, 2); }), 0);
    EXPECT_TRUE(generator.connections.empty());

    // beside the entrance: one draw per neighbour (the entrance; the chunk above the entrance is not adjacent)
    Random::SeedRandom(3);
    generator.TryConnect(besideEntrance, 1.0f, 4);
    ASSERT_EQ(generator.connections.size(), 1u);
    EXPECT_EQ(generator.connections[0]->a, besideEntrance);
    EXPECT_EQ(generator.connections[0]->b, generator.startChunk);
    EXPECT_EQ(generator.connections[0]->id, 4);
    EXPECT_FALSE(generator.connections[0]->fullConnection);
    EXPECT_EQ(generator.FindConnection(*generator.startChunk, *besideEntrance), generator.connections[0]);

    // already joined: no second connection and no draw
    EXPECT_EQ(DrawsTakenBy([&] { generator.TryConnect(besideEntrance, 1.0f, 4); }), 0);
    EXPECT_EQ(generator.connections.size(), 1u);
    // a chance of 0 still draws, and never joins
    auto lonely = Place(1, -1);
    EXPECT_EQ(DrawsTakenBy([&] { generator.TryConnect(lonely, 0.0f, 4); }), 1);
    EXPECT_EQ(generator.connections.size(), 1u);
}

}  // namespace
