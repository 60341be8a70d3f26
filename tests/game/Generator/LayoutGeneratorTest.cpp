// Whole layouts: what must hold for every seed, the edge cases of line growth, and reproducibility.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "engine/Math/Random.h"
#include "game/Generator/Generator.h"
#include "game/Generator/LayoutDump.h"

using gv::Random;
using gv::RectI;
using gv::Vec2i;
using ConnectionType = Connection::ConnectionType;

namespace {

// Chunk type probabilities are relative weights and need not add up to 1: they sum to 6.5 here, so
// Normal has a share of 4 / 6.5, about 62%. Line lengths are ranges with an exclusive end, so the
// main line asks for 6 to 13 chunks.
GeneratorSettings BusySettings() {
    GeneratorSettings s;
    s.chunkWidth = 20;
    s.chunkHeight = 15;
    s.lineDir = {1.0f, 0.0f};
    s.maxVerticalChunks = 2;
    s.roomWidth = {6, 18};
    s.roomHeight = {5, 13};
    s.connectionHeight = {3, 6};
    s.chunkTypeProbabilities = {{ChunkType::Normal, 4.0f},
                                {ChunkType::Corridor, 1.0f},
                                {ChunkType::Landing, 1.0f},
                                {ChunkType::Zero, 0.5f}};
    s.mainLine = {{6, 14}, 0.4f, 0.6f, 0.5f, 0.5f};
    s.subLine = {{2, 6}, 0.3f, 0.5f, 0.9f, 0.3f};
    return s;
}

// Clears what an earlier run left in the same generator, then seeds the shared Random stream right
// before generating, so that the layout depends on the seed and settings alone. Anything drawn
// between the seeding and Generate() would shift the whole layout.
void Build(Generator& generator, int32_t seed) {
    generator.connections.clear();
    generator.chunks.Clear();
    Random::SeedRandom(seed);
    generator.Generate();
}

// The connection made by the step that created `chunk`: the first one whose `a` it is.
std::shared_ptr<Connection> StepConnection(const Generator& g, const Chunk* chunk) {
    // The first match matters: a chunk can be `a` again in extra connections to other neighbours,
    // and those come later in the list.
    for (const auto& c : g.connections) {
        if (c->a.get() == chunk) return c;
    }
    return nullptr;
}

// A distance of 1 in chunk units means a shared edge; a diagonal pair gives 2 and a chunk with
// itself 0.
bool AreNeighbours(const Chunk& a, const Chunk& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// A failing ASSERT leaves just this helper, not the test that called it, so the caller has to look
// for failures itself.
void ExpectLayoutInvariants(const Generator& g, const GeneratorSettings& s, int32_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_TRUE(g.startChunk && g.endChunk);
    EXPECT_EQ(g.startChunk->x, 0);
    EXPECT_EQ(g.startChunk->y, 0);
    EXPECT_EQ(g.endChunk->chunkType, ChunkType::Exit);
    // In a layout of one chunk the same object is both start and end, and it carries the Exit
    // type.
    if (g.startChunk != g.endChunk) {
        EXPECT_EQ(g.startChunk->chunkType, ChunkType::Entrance);
    }

    std::set<int32_t> allowed;
    for (const auto& entry : s.chunkTypeProbabilities) allowed.insert(static_cast<int32_t>(entry.chunkType));
    const auto& entries = g.chunks.entries();
    ASSERT_FALSE(entries.empty());
    // Entries are walked in creation order, starting with the entrance; the id check in the loop
    // depends on that order.
    EXPECT_EQ(entries.front().second, g.startChunk);
    int32_t lastId = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Chunk& chunk = *entries[i].second;
        EXPECT_EQ(entries[i].first, Vec2i(chunk.x, chunk.y));
        EXPECT_EQ(chunk.width, s.chunkWidth);
        EXPECT_EQ(chunk.height, s.chunkHeight);
        // side lines are numbered in the order they started (one that found no room adds no chunk)
        EXPECT_GE(chunk.id, lastId);
        lastId = chunk.id;
        if (&chunk != g.startChunk.get() && &chunk != g.endChunk.get()) {
            EXPECT_TRUE(allowed.count(static_cast<int32_t>(chunk.chunkType))) << static_cast<int>(chunk.chunkType);
        }
        // An empty room contains no cell, so it could not hold the wire point either.
        if (chunk.room.width > 0 && chunk.room.height > 0) {
            EXPECT_TRUE(chunk.roomBounds().Contains(chunk.wireConnection));
        }
        // the room stays inside its chunk
        EXPECT_GE(chunk.room.xMin(), 0);
        EXPECT_GE(chunk.room.yMin(), 0);
        EXPECT_LE(chunk.room.xMax(), s.chunkWidth);
        EXPECT_LE(chunk.room.yMax(), s.chunkHeight);
        if (i > 0) {
            // every chunk but the entrance was reached by a step from a neighbour
            auto step = StepConnection(g, &chunk);
            ASSERT_TRUE(step);
            EXPECT_TRUE(AreNeighbours(chunk, *step->b));
            // A step's connection carries the id of the line that made it: 0 for the main line,
            // above 0 for side lines.
            EXPECT_EQ(step->id, chunk.id);
        }
    }

    std::set<std::pair<const Chunk*, const Chunk*>> pairs;
    for (const auto& c : g.connections) {
        ASSERT_TRUE(AreNeighbours(*c->a, *c->b));
        // Ordering the two addresses gives A-B and B-A the same key. The pair type is spelled out
        // because std::minmax returns references to the two temporary pointers, which are gone
        // after this statement; `auto` would keep the dangling references.
        const std::pair<const Chunk*, const Chunk*> key = std::minmax(c->a.get(), c->b.get());
        EXPECT_TRUE(pairs.insert(key).second) << "two connections join the same chunks";
        // the entrance and exit take extra connections only from the side
        for (const auto& door : {g.startChunk, g.endChunk}) {
            // Just `b` is tested, so the step that created the exit, where the exit is `a`, is not
            // held to this rule.
            if (c->b == door && c->a->x == door->x) ADD_FAILURE() << "joined to a door from above or below";
        }
        const bool vertical = c->a->x == c->b->x;
        if (vertical) {
            // Whichever chunk was `a`, start is the lower or left one of the two.
            EXPECT_LT(c->start->y, c->end->y);
        } else {
            EXPECT_LT(c->start->x, c->end->x);
        }
        if (c->connectionType != ConnectionType::Diagonal) {
            EXPECT_EQ(c->connectionType, vertical ? ConnectionType::Vertical : ConnectionType::Horizontal);
            // The minimum applies across the passage: to the width of a vertical opening and the
            // height of a horizontal one, here at least 3 cells.
            EXPECT_GE(vertical ? c->boundsRect.width : c->boundsRect.height, s.connectionHeight.start);
        }
        // whatever its shape, the opening reaches into both rooms
        const RectI opening = c->connectionBounds();
        EXPECT_TRUE(opening.Overlaps(c->start->roomBounds())) << c->start->x << "," << c->start->y;
        EXPECT_TRUE(opening.Overlaps(c->end->roomBounds())) << c->end->x << "," << c->end->y;
    }
}

TEST(LayoutGeneratorTest, InvariantsHoldOverManySeeds) {
    const GeneratorSettings s = BusySettings();
    Generator g;
    g.ApplySettings(s);
    size_t sideLines = 0;
    size_t diagonals = 0;
    for (int32_t seed = 0; seed < 300; ++seed) {
        Build(g, seed);
        ExpectLayoutInvariants(g, s, seed);
        // Stops at the first bad seed, so that its messages are not buried under those of later
        // seeds.
        if (testing::Test::HasFailure()) return;
        for (const auto& c : g.connections) diagonals += c->connectionType == ConnectionType::Diagonal;
        // Ids do not decrease along the list, so the last chunk tells whether any side line added
        // a chunk. This counts layouts, not side lines.
        sideLines += g.chunks.values().back()->id > 0;
    }
    // the settings exercise side lines and every kind of opening
    EXPECT_GT(sideLines, 100u);
    EXPECT_GT(diagonals, 0u);
}

TEST(LayoutGeneratorTest, LinesFollowTheirDirections) {
    GeneratorSettings s = BusySettings();
    s.maxVerticalChunks = 1;
    Generator g;
    g.ApplySettings(s);
    for (int32_t seed = 0; seed < 200; ++seed) {
        Build(g, seed);
        const auto values = g.chunks.values();
        std::map<const Chunk*, int> verticalRun;  // consecutive vertical steps that led to a chunk
        for (size_t i = 1; i < values.size(); ++i) {
            const Chunk& chunk = *values[i];
            const auto step = StepConnection(g, &chunk);
            const Chunk& from = *step->b;
            const Vec2i move{chunk.x - from.x, chunk.y - from.y};
            // With lineDir (1, 0) the step weights give Left nothing, and the weights for the
            // direction across it give Down nothing, so neither move may turn up.
            if (chunk.id == 0) {
                EXPECT_NE(move, Vec2i(-1, 0)) << "main line stepped left, seed " << seed;
            } else {
                EXPECT_NE(move, Vec2i(0, -1)) << "side line stepped down, seed " << seed;
            }
            const bool verticalMove = move.x == 0;
            // A run goes on only within one line. Two steps up in the main line count 1, then 2,
            // which breaks the limit of 1; a side line whose first step goes up from a main line
            // chunk starts again at 1. The entrance has no stored run, and the map lookup yields 0
            // for it.
            const int run = verticalMove ? (from.id == chunk.id ? verticalRun[&from] : 0) + 1 : 0;
            verticalRun[&chunk] = run;
            EXPECT_LE(run, s.maxVerticalChunks) << "seed " << seed;
        }
        // the main line leaves the entrance sideways
        if (values.size() > 1) {
            EXPECT_EQ(values[1]->y, 0) << "seed " << seed;
        }
    }
}

TEST(LayoutGeneratorTest, FullLengthMainLineReachesTheExitSideways) {
    GeneratorSettings s = BusySettings();
    s.mainLine.lengthRange = {9, 10};  // always nine chunks
    // Without side lines the number of chunks equals the length of the main line, which the size
    // check below relies on.
    s.mainLine.seedProbability = 0.0f;
    Generator g;
    g.ApplySettings(s);
    int fullLines = 0;
    for (int32_t seed = 0; seed < 200; ++seed) {
        Build(g, seed);
        if (g.chunks.size() != 9) continue;  // the line ran into a dead end
        ++fullLines;
        const auto step = StepConnection(g, g.endChunk.get());
        EXPECT_EQ(step->b->y, g.endChunk->y) << "seed " << seed;
    }
    // Skipped seeds check nothing, so enough full lines are required for the test to mean
    // something.
    EXPECT_GT(fullLines, 150);
}

TEST(LayoutGeneratorTest, WithoutVerticalStepsLinesAreFlat) {
    GeneratorSettings s = BusySettings();
    s.maxVerticalChunks = 0;
    Generator g;
    g.ApplySettings(s);
    for (int32_t seed = 0; seed < 100; ++seed) {
        Build(g, seed);
        // Starts at 1 because the entrance was not reached by a step. As each chunk shares the row
        // of the one it came from, the whole layout stays in one row.
        for (size_t i = 1; i < g.chunks.size(); ++i) {
            const Chunk* chunk = g.chunks.entries()[i].second.get();
            EXPECT_EQ(StepConnection(g, chunk)->b->y, chunk->y) << "seed " << seed;
        }
    }
}

TEST(LayoutGeneratorTest, ShortMainLineLeavesOnlyTheEntranceAsExit) {
    // The ranges yield 0, 1, and -3 or -2: a length below one still leaves the single chunk.
    for (RangeInt length : {RangeInt{0, 1}, RangeInt{1, 2}, RangeInt{-3, -1}}) {
        GeneratorSettings s = BusySettings();
        s.mainLine.lengthRange = length;
        s.mainLine.seedProbability = 1.0f;  // would seed every chunk that may be seeded
        Generator g;
        g.ApplySettings(s);
        Build(g, 5);
        ASSERT_EQ(g.chunks.size(), 1u);
        EXPECT_EQ(g.startChunk, g.endChunk);
        EXPECT_EQ(g.endChunk->chunkType, ChunkType::Exit);
        EXPECT_TRUE(g.connections.empty());
        // The margins come off the 20 x 15 chunk: 20 - 4 = 16 wide, and 15 - 1 - 5 = 9 high.
        EXPECT_EQ(g.endChunk->room, RectI(2, 5, 16, 9));  // the exit's room
    }
}

TEST(LayoutGeneratorTest, NegativeVerticalLimitIsRefusedBeforeAnyDraw) {
    GeneratorSettings s = BusySettings();
    s.maxVerticalChunks = -1;
    Generator g;
    g.ApplySettings(s);
    Random::SeedRandom(1);
    // Even a single draw would change this state, so comparing it afterwards proves that the
    // refusal came first. A limit of 0 is still valid and gives flat lines.
    const Random::State before = Random::GetState();
    EXPECT_THROW(g.Generate(), std::invalid_argument);
    EXPECT_EQ(Random::GetState(), before);
    EXPECT_EQ(g.chunks.size(), 0u);
}

TEST(LayoutGeneratorTest, SameSeedSameLayout) {
    const GeneratorSettings s = BusySettings();
    Generator first;
    first.ApplySettings(s);
    Generator second;
    second.ApplySettings(s);
    for (int32_t seed : {0, 17, -123456}) {
        Build(first, seed);
        const std::string once = LayoutDump::LayoutJson(first).dump();
        // Leaves another layout in the generator, so that state surviving Build would show up as a
        // difference in the next dump.
        Build(first, seed + 1);  // the same component, rebuilt after another level
        Build(first, seed);
        Build(second, seed);
        EXPECT_EQ(LayoutDump::LayoutJson(first).dump(), once);
        EXPECT_EQ(LayoutDump::LayoutJson(second).dump(), once);
        // and the stream is left in the same place, so what follows the layout is reproducible too
        const uint32_t after = Random::Next();
        Build(first, seed);
        EXPECT_EQ(Random::Next(), after);
    }
    // Different seeds must differ, otherwise a generator or dump that ignored the seed would pass
    // the comparisons above.
    Build(first, 1);
    Build(second, 2);
    EXPECT_NE(LayoutDump::LayoutJson(first).dump(), LayoutDump::LayoutJson(second).dump());
}

}  // namespace
