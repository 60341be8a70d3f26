/*
 * Builds small levels with a TilemapGenerator and checks the tiles that end up in the layers of
 * its TilemapGroup. The fixture sets up one object with the group, its layers, a PatternGenerator
 * and a disabled generator, so nothing is drawn until a test asks for it. Tests then apply
 * settings or a level module, trigger a full build or a single drawing step, and read the layers
 * back. The random stream is shared by successive builds, which is why the fixture draws with a
 * fixed seed. The creation test works without the fixture, because it is about what adding the
 * component does by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/TilemapGenerator.h"

using gv::TileData;
using gv::TilemapLayer;
using gv::Vec2i;

namespace {

// Brush ids used by the tests. The first three are handed to the generator as drawing settings in
// SetUp; kCrate is not, so a crate tile can only come from a test or from a stamped pattern.
constexpr int32_t kGround = 1;
constexpr int32_t kBackground = 2;
constexpr int32_t kWires = 3;
constexpr int32_t kCrate = 4;

class TileDrawingTest : public ::testing::Test {
protected:
    // The generator has to be disabled before EndConstruction, otherwise it would build a level
    // with its default settings before the ones below are applied. The group and its layers are
    // added ahead of the generator that draws into them.
    void SetUp() override {
        world.BeginConstruction();
        object = world.CreateObject("Generator");
        group = object->AddComponent<gv::TilemapGroup>();
        for (const char* name : {"Background", "Wires", "Ground", "Environment"}) group->AddLayer(name);
        object->AddComponent<PatternGenerator>();
        generator = object->AddComponent<TilemapGenerator>();
        generator->SetEnabled(false);
        world.EndConstruction();
        GeneratorSettings settings;
        settings.mainLine = {{1, 2}, 0, 0, 0, 1};  // the entrance alone
        generator->ApplySettings(settings);
        // The leading true turns seeding on and 77 is the seed, so each full build in a test
        // starts from the same random state unless the test changes this.
        generator->ApplyDrawingSettings({true, 77, kGround, kBackground, kWires});
    }
    TilemapLayer& Layer(const char* name) { return *group->FindLayer(name); }

    gv::World world;
    // Borrowed pointers into the world above; the fixture deletes none of them.
    gv::GameObject* object = nullptr;
    gv::TilemapGroup* group = nullptr;
    TilemapGenerator* generator = nullptr;
};

TEST_F(TileDrawingTest, SingleChunkIsAGroundBlockWithItsRoomCarvedAndBackgroundBehind) {
    generator->FullGenerateMap();
    ASSERT_EQ(generator->chunks.size(), 1u);
    TilemapLayer& ground = Layer("Ground");
    // RectI takes x, y, width and height. The chunk is 20 by 15 tiles and the ground reaches two
    // tiles past it on each side: 20 + 4 = 24 and 15 + 4 = 19.
    EXPECT_EQ(ground.extent(), gv::RectI(-2, -2, 24, 19));  // x -2..21, y -2..16

    const gv::RectI room = generator->startChunk->roomBounds();
    // With W = 20 and H = 15 the room starts at (2, 15 / 3 = 5) and ends before (18, 14), which
    // gives a size of 16 by 9.
    EXPECT_EQ(room, gv::RectI(2, 5, 16, 9));  // entrance rooms: 2 .. W-2, H/3 .. H-1
    TilemapLayer& background = Layer("Background");
    int carved = 0;
    // Visits the whole ground extent. Ground and background must complement each other: a cell
    // inside the room is empty in Ground and filled in Background, and any other cell is the
    // reverse.
    for (int32_t y = -2; y <= 16; ++y) {
        for (int32_t x = -2; x <= 21; ++x) {
            const bool inRoom = room.Contains({x, y});
            carved += inRoom;
            EXPECT_EQ(ground.GetTile(x, y), inRoom ? TileData::kEmptyWord : TileData::BrushTile(kGround));
            EXPECT_EQ(background.GetTile(x, y), inRoom ? TileData::BrushTile(kBackground) : TileData::kEmptyWord);
        }
    }
    // Guards the loop itself: if the room did not lie fully within the visited cells, the checks
    // above could pass while covering too little of it.
    EXPECT_EQ(carved, 16 * 9);
    // No connections, so the only wire work is none at all.
    EXPECT_FALSE(Layer("Wires").HasExtent());
}

TEST_F(TileDrawingTest, SeededBuildsRepeatAndUnseededBuildsContinueTheStream) {
    GeneratorSettings settings;
    settings.mainLine = {{5, 8}, 0.3f, 0.5f, 0.4f, 0.5f};
    generator->ApplySettings(settings);
    // Flattens the tiles of all layers into one list, layer by layer and row by row, so that two
    // builds can be compared with a single equality check.
    auto snapshot = [&] {
        std::vector<uint32_t> words;
        for (const auto& layer : group->layers())
            for (int32_t y = layer->minY(); y <= layer->maxY(); ++y)
                for (int32_t x = layer->minX(); x <= layer->maxX(); ++x) words.push_back(layer->GetTile(x, y));
        return words;
    };
    generator->FullGenerateMap();
    const auto first = snapshot();
    gv::Random::SeedRandom(999);  // other draws between builds do not matter when seeded
    generator->FullGenerateMap();
    EXPECT_EQ(snapshot(), first);

    // With seeding off the generator no longer resets the stream, so seeding by hand with the same
    // 77 must reproduce the seeded level.
    generator->ApplyDrawingSettings({false, 77, kGround, kBackground, kWires});
    gv::Random::SeedRandom(77);
    generator->FullGenerateMap();
    EXPECT_EQ(snapshot(), first);  // the same stream state as a seeded build
    generator->FullGenerateMap();
    EXPECT_NE(snapshot(), first);  // the stream went on
}

TEST_F(TileDrawingTest, WiresRunAlongXFirstOnlyUpAndToTheRight) {
    TilemapLayer& wires = Layer("Wires");
    // Draws one wire run on a cleared layer and returns its cells in order from the start.
    // Clearing matters because the walk follows any wire tile it finds, including those of an
    // earlier run. It suits single unbranched runs only: it takes the first matching neighbour and
    // remembers just one previous cell.
    auto run = [&](Vec2i from, Vec2i to, bool stop = false) {
        std::vector<Vec2i> cells;
        wires.Clear();
        generator->ConnectPointsUsingWires(from, to, &wires, stop);
        // Walk the run from its start by following the laid cells.
        Vec2i cur = from, last = {INT32_MIN, INT32_MIN};
        while (true) {
            cells.push_back(cur);
            bool moved = false;
            for (Vec2i d : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}}) {
                Vec2i n = cur + d;
                // Skipping the previous cell keeps the walk from turning back. The initial
                // INT32_MIN pair matches no neighbour, so the first step may go in any direction.
                if (n == last || wires.GetBrushId(n.x, n.y) != kWires) continue;
                last = cur;
                cur = n;
                moved = true;
                break;
            }
            if (!moved) break;
        }
        return cells;
    };
    // In all three bent runs the horizontal leg lies on row 0, the lower row. Going up, the run
    // covers x first; going down, it covers y first. Swapping the two ends therefore lays the same
    // cells.
    EXPECT_EQ(run({0, 0}, {3, 2}), (std::vector<Vec2i>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}));
    EXPECT_EQ(run({3, 2}, {0, 0}), (std::vector<Vec2i>{{3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(run({0, 2}, {3, 0}), (std::vector<Vec2i>{{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(run({5, 5}, {5, 5}), (std::vector<Vec2i>{{5, 5}}));
    // The walk records its start without looking at the tile there, so the extent is what proves
    // that a run of zero length still lays one wire.
    EXPECT_EQ(wires.extent(), gv::RectI(5, 5, 1, 1));

    // Stopping on a connection: a start that already touches a wire gets one tile.
    wires.Clear();
    wires.SetTile(1, 1, TileData::BrushTile(kWires));
    // The start (0, 1) is next to the wire at (1, 1), so the run ends after its first tile.
    // GetBrushId gives -1 for the cell above, which has stayed empty.
    generator->ConnectPointsUsingWires({0, 1}, {0, 9}, &wires, true);
    EXPECT_EQ(wires.GetBrushId(0, 1), kWires);
    EXPECT_EQ(wires.GetBrushId(0, 2), -1);
    // ...and a run meeting a wire halfway stops there.
    wires.Clear();
    wires.SetTile(1, 4, TileData::BrushTile(kWires));
    // Climbing column 0, the run first touches the wire at (1, 4) when it reaches (0, 4). That
    // tile is still laid, and (0, 5) is not.
    generator->ConnectPointsUsingWires({0, 0}, {0, 9}, &wires, true);
    EXPECT_EQ(wires.GetBrushId(0, 4), kWires);
    EXPECT_EQ(wires.GetBrushId(0, 5), -1);
}

TEST_F(TileDrawingTest, BackgroundGoesBehindStampedTilesThatAreNotGround) {
    TilemapLayer& ground = Layer("Ground");
    // FillBackground is called here without a full build, so the test hands over the group itself.
    generator->tilemapGroup = group;
    ground.SetTile(0, 0, TileData::BrushTile(kGround));
    ground.SetTile(1, 0, TileData::BrushTile(kCrate));  // outermost column, stamped
    ground.SetTile(0, 1, TileData::kEmptyWord);
    generator->FillBackground();
    TilemapLayer& background = Layer("Background");
    EXPECT_EQ(background.GetTile(0, 0), TileData::kEmptyWord);
    EXPECT_EQ(background.GetTile(1, 0), TileData::BrushTile(kBackground));
    EXPECT_EQ(background.GetTile(0, 1), TileData::BrushTile(kBackground));
    // This cell was never set, but it lies within the rectangle spanned by the others and counts
    // as not ground.
    EXPECT_EQ(background.GetTile(1, 1), TileData::BrushTile(kBackground));
}

TEST_F(TileDrawingTest, PatternGroupsRespectChunkTypesCountsAndReservations) {
    // A crate on every floor cell of the entrance room, at most three per level.
    auto crate = std::make_shared<MapPattern>();
    crate->layerNameBefore = "Ground";
    crate->layerNameAfter = "Environment";
    // Matches a column one tile wide and two high, made of an empty cell and a ground tile. The
    // replacement is a single crate, and the offset moves it one cell along y within that column.
    crate->before = {"", 1, 2, {TileData::kEmptyWord, TileData::BrushTile(kGround)}};
    crate->after = {"", 1, 1, {TileData::BrushTile(kCrate)}};
    crate->offset = {0, 1};
    // The room is 16 tiles wide, so its floor offers far more than three places and the limit is
    // what decides the count.
    crate->maxCount = 3;
    // A separate copy, so changing its limit leaves the crate pattern alone. It matches the same
    // floor cells, so a stamp from either entry that must stay idle could show up as extra crates.
    auto wrongType = std::make_shared<MapPattern>(*crate);
    wrongType->maxCount = -1;

    LevelModule module;
    module.mainLine = {{1, 2}, 0, 0, 0, 1};
    module.chunkEnvironment = std::make_shared<GenerationElements>(GenerationElements{
        {crate, ChunkType::Exit, 1.0f},        // the lone entrance chunk ends as the exit
        {wrongType, ChunkType::Normal, 1.0f},  // no Normal chunk: never stamps
        {wrongType, ChunkType::Exit, 0.0f},    // switched off
    });
    // The module must be applied before the build, which reads the line settings and patterns it
    // brings.
    GeneratorPresets::ApplyLevelModule(*generator, module);
    generator->FullGenerateMap();
    TilemapLayer& environment = Layer("Environment");
    int crates = 0;
    for (int32_t y = environment.minY(); y <= environment.maxY(); ++y)
        for (int32_t x = environment.minX(); x <= environment.maxX(); ++x)
            crates += environment.GetBrushId(x, y) == kCrate;
    EXPECT_EQ(crates, 3);
}

}  // namespace

namespace {

TEST_F(TileDrawingTest, PresetsPickTheFirstModuleHoldingTheLevelAndChangeOnlyWhatModulesCarry) {
    auto first = std::make_shared<LevelModule>();
    first->levelRange = {1, 10};
    first->mainLine = {{1, 2}, 0.1f, 0.2f, 0.3f, 0.4f};
    auto second = std::make_shared<LevelModule>();
    second->levelRange = {5, 20};
    second->mainLine = {{2, 3}, 0, 0, 0, 1};
    second->subLine = {{2, 4}, 0.5f, 0.5f, 0.0f, 0.5f};
    auto* presets = object->AddComponent<GeneratorPresets>();
    presets->SetLevelModules({first, second});
    // The ranges overlap from 5 to 10, where the earlier module wins. Level 10 also shows that the
    // upper end is inclusive, and 21 lies outside both ranges.
    EXPECT_EQ(presets->FindNecessaryModule(7), first);
    EXPECT_EQ(presets->FindNecessaryModule(15), second);
    EXPECT_EQ(presets->FindNecessaryModule(10), first);
    EXPECT_EQ(presets->FindNecessaryModule(21), nullptr);

    // Copies taken before Init. The expected settings start from them and replace only the two
    // lines, so a change to any other compared setting fails the test.
    const GeneratorSettings before = generator->Settings();
    const auto drawing = generator->drawingSettings();
    presets->Init(15);
    EXPECT_EQ(presets->currentModule(), second);
    GeneratorSettings expected = before;
    expected.mainLine = second->mainLine;
    expected.subLine = second->subLine;
    EXPECT_EQ(generator->Settings(), expected);
    EXPECT_EQ(generator->drawingSettings().seed, drawing.seed);
    EXPECT_EQ(generator->chunkEnemies, second->chunkEnemies);  // shared, not copied
    // Init builds straight away, without a call to FullGenerateMap; the main line range {2, 3}
    // yields two chunks.
    EXPECT_EQ(generator->chunks.size(), 2u);                   // and built

    presets->Init(500);  // past every range: the last module goes on
    EXPECT_EQ(presets->currentModule(), second);
}

}  // namespace

namespace {

TEST(TileDrawingCreationTest, AnEnabledGeneratorBuildsWhenCreatedAndADisabledOneWaits) {
    gv::World world;
    gv::GameObject* object = world.CreateObject("Generator");
    // Outside a construction block the generator builds while it is being added, so the group, its
    // layer and the PatternGenerator have to be there already.
    object->AddComponent<gv::TilemapGroup>()->AddLayer("Ground");
    object->AddComponent<PatternGenerator>();
    auto* generator = object->AddComponent<TilemapGenerator>();
    EXPECT_GT(generator->chunks.size(), 0u);
    EXPECT_TRUE(object->GetComponent<gv::TilemapGroup>()->FindLayer("Ground")->HasExtent());
    EXPECT_FALSE(object->GetComponent<gv::TilemapGroup>()->IsHoldingTileObjects());

    // Within the construction block the build is put off until EndConstruction, which leaves time
    // to disable the generator first.
    world.BeginConstruction();
    gv::GameObject* other = world.CreateObject("Waiting");
    other->AddComponent<gv::TilemapGroup>()->AddLayer("Ground");
    other->AddComponent<PatternGenerator>();
    auto* waiting = other->AddComponent<TilemapGenerator>();
    waiting->SetEnabled(false);
    world.EndConstruction();
    EXPECT_EQ(waiting->chunks.size(), 0u);
}

}  // namespace
