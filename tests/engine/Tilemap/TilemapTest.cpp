/*
 * Checks the tile layer from the packed 32-bit word up to the game objects that cells create.
 * Writes go into a TilemapLayer owned by a TilemapGroup, the group's brush set gives a word its
 * meaning, and its object factory is asked for an object when the brush names a template. Bulk
 * writes are compared with the same cells written one by one, which serves as the reference
 * behaviour. The last test covers reading brush sets from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Core/LoadError.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/SceneTileObjectFactory.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"

using namespace gv;

namespace {

// The low 16 bits hold the tile id, the next 12 the brush id, and the flags sit at the top. The
// full example packs to 0xAABC1234: tile 0x1234, brush 0xABC, then bits 29 and 31 for the first
// and third flag.
TEST(TileDataTest, PacksAndUnpacksTheWordLayout) {
    // Brush 0 with no tile is the empty word whatever the flags.
    EXPECT_EQ((TileData{0xFFFF, 0, true, true, true}.Pack()), TileData::kEmptyWord);
    EXPECT_EQ(TileData::Unpack(TileData::kEmptyWord), TileData{});
    EXPECT_EQ(TileData::Unpack(TileData::kEmptyWord).brushId, 0);
    // BrushIdOf tells an empty word from a word without a brush: -1 for the first, 0 for the
    // second. Unpack gives brush 0 for both, so it cannot be used to tell them apart.
    EXPECT_EQ(TileData::BrushIdOf(TileData::kEmptyWord), -1);
    // A cell painted with a brush alone keeps 0xFFFF in the tile id bits, which means it has no
    // tile of its own.
    EXPECT_EQ(TileData::BrushTile(3), 0x0003FFFFu);

    const TileData full{0x1234, 0xABC, true, false, true};
    EXPECT_EQ(full.Pack(), 0x1234u | (0xABCu << 16) | (1u << 29) | (1u << 31));
    EXPECT_EQ(TileData::Unpack(full.Pack()), full);
    // Brush ids are 12 bits: bit 28 is never part of them.
    EXPECT_EQ(TileData::Unpack(0x1FFF0000u).brushId, 0xFFF);
    EXPECT_EQ(TileData::BrushIdOf(0x0000FFFFu), 0);  // no brush, but a flagless word that is not empty
}

// The members are initialised from top to bottom and each one uses those above it, so their order
// must stay. The layer is a reference into the group, and tests add more layers while still using
// it, so the group must not move its layers when it grows.
class LayerTest : public ::testing::Test {
protected:
    World world;
    GameObject* owner = world.CreateObject("Tilemap");
    TilemapGroup* group = owner->AddComponent<TilemapGroup>();
    TilemapLayer& layer = group->AddLayer("Ground");
};

TEST_F(LayerTest, ExtentGrowsWithEveryWriteAndResetsOnClear) {
    EXPECT_FALSE(layer.HasExtent());
    EXPECT_EQ(layer.extent(), RectI(0, 0, 0, 0));
    // Without an extent the maximum lies one below the minimum, so a loop from minX to maxX runs
    // zero times.
    EXPECT_EQ(layer.maxX(), -1);
    EXPECT_EQ(layer.GetTile(5, 5), TileData::kEmptyWord);

    layer.SetTile(3, -2, TileData::BrushTile(1));
    layer.SetTile(-4, 7, TileData::kEmptyWord);  // an empty write still counts
    EXPECT_EQ(layer.minX(), -4);
    EXPECT_EQ(layer.maxX(), 3);
    EXPECT_EQ(layer.minY(), -2);
    EXPECT_EQ(layer.maxY(), 7);
    // Both ends count: -4 to 3 is 8 columns, and -2 to 7 is 10 rows.
    EXPECT_EQ(layer.gridWidth(), 8);
    EXPECT_EQ(layer.gridHeight(), 10);

    // Trim drops the empty write at (-4, 7) from the extent and leaves the one cell that holds a
    // tile.
    layer.Trim();
    EXPECT_EQ(layer.extent(), RectI(3, -2, 1, 1));

    layer.Clear();
    EXPECT_FALSE(layer.HasExtent());
    EXPECT_EQ(layer.GetTile(3, -2), TileData::kEmptyWord);
    layer.SetTile(10, 10, TileData::kEmptyWord);
    layer.Trim();  // nothing holds a tile
    EXPECT_FALSE(layer.HasExtent());
}

TEST_F(LayerTest, KeepsEveryWordWhileTheGridGrowsInAllDirections) {
    // Far-apart writes force the storage to grow on each side in turn.
    std::vector<std::pair<Vec2i, uint32_t>> writes;
    for (int i = 0; i < 200; ++i) {
        // Even steps go left and odd ones right, while every third step goes up and the others
        // down. The distance grows by 7 columns and 5 rows per step, so no cell is written twice
        // and the last steps reach x 1393 and y -995.
        Vec2i cell{(i % 2 ? 1 : -1) * i * 7, (i % 3 ? -1 : 1) * i * 5};
        // The brush part runs from 1 to 50 and is never 0, so each word differs from the empty
        // word and a lost cell shows up.
        writes.push_back({cell, static_cast<uint32_t>(i) | (static_cast<uint32_t>(i % 50 + 1) << 16)});
        layer.SetTile(cell, writes.back().second);
    }
    // Reading starts after the last write, so a word put in the wrong place by a later growth is
    // caught as well.
    for (auto& [cell, word] : writes) EXPECT_EQ(layer.GetTile(cell), word) << cell.x << "," << cell.y;
    EXPECT_EQ(layer.GetTile(1, 1), TileData::kEmptyWord);
    EXPECT_EQ(layer.GetTileAtLocalPosition({-6.5f, 4.0f}), layer.GetTile(-7, 4));
}

// The list mixes plain fills with one of zero width, one of negative height, and one that writes
// the empty word over part of the first. The second fill lies far off, so the extent has to grow
// by a long way in a single call.
TEST_F(LayerTest, FillRectWritesWhatCellByCellWritesWould) {
    TilemapLayer& other = group->AddLayer("Other");
    const struct {
        int32_t x, y, w, h;
        uint32_t word;
    } fills[] = {{-3, 2, 5, 4, TileData::BrushTile(1)}, {40, -60, 3, 2, TileData::BrushTile(2)},
                 {0, 0, 0, 5, TileData::BrushTile(3)}, {1, 3, 2, -1, TileData::BrushTile(3)},
                 {-1, 1, 3, 3, TileData::kEmptyWord}};
    for (const auto& f : fills) {
        const uint64_t revision = layer.revision();
        layer.FillRect(f.x, f.y, f.w, f.h, f.word);
        // Fills without any cells are left out here: the test asks for a higher revision only when
        // something was written.
        if (f.w > 0 && f.h > 0) {
            EXPECT_GT(layer.revision(), revision);
        }
        // For a zero or negative size these loops do not run, so the reference layer stays
        // untouched and FillRect must match that.
        for (int32_t i = 0; i < f.h; ++i)
            for (int32_t j = 0; j < f.w; ++j) other.SetTile(f.x + j, f.y + i, f.word);
    }
    EXPECT_EQ(layer.extent(), other.extent());
    for (int32_t y = other.minY(); y <= other.maxY(); ++y)
        for (int32_t x = other.minX(); x <= other.maxX(); ++x) ASSERT_EQ(layer.GetTile(x, y), other.GetTile(x, y));
}

TEST_F(LayerTest, NeighbourBrushPicksItsTileFromTheSameBrushAround) {
    auto brushes = std::make_shared<TileBrushSet>();
    TileBrush ground;
    ground.id = 1;
    ground.name = "Ground";
    ground.rule = TileBrush::TileRule::Neighbours;
    // Each of the 16 neighbour combinations gets its own tile id, 100 plus the mask, so a result
    // shows exactly which neighbours were counted.
    for (int mask = 0; mask < 16; ++mask) ground.neighbourTileIds[static_cast<size_t>(mask)] = static_cast<uint16_t>(100 + mask);
    brushes->Add(ground);
    group->SetBrushes(brushes);

    layer.SetTile(0, 0, TileData::BrushTile(1));
    layer.SetTile(1, 0, TileData::BrushTile(1));
    layer.SetTile(0, 1, TileData::BrushTile(1));
    layer.SetTile(0, 2, TileData{7, 0}.Pack());  // own tile id, no brush
    // Up is towards larger y: (0, 1) lies above and (1, 0) to the right, while the cells to the
    // left and below are empty.
    EXPECT_EQ(layer.VisibleTileId(0, 0), 100 + (TileBrush::kNeighbourUp | TileBrush::kNeighbourRight));
    EXPECT_EQ(layer.VisibleTileId(1, 0), 100 + TileBrush::kNeighbourLeft);
    // With no brush in the word, its own tile id is shown and no neighbour rule applies.
    EXPECT_EQ(layer.VisibleTileId(0, 2), 7);
    EXPECT_EQ(layer.VisibleTileId(5, 5), TileData::kNoTileId);
}

// Records what the layers ask for.
class RecordingFactory : public TileObjectFactory {
public:
    explicit RecordingFactory(World& world) : m_world(&world) {}
    // The log line joins layer, template and cell, so one string comparison checks what was made,
    // where and in which order. The object is named after the template, which lets tests recognise
    // it through name().
    Ref<GameObject> CreateTileObject(const TileBrush& brush, Vec2i cell, TilemapLayer& layer) override {
        created.push_back(layer.name() + ":" + brush.tileObjectTemplate + "@" + std::to_string(cell.x) + "," +
                          std::to_string(cell.y));
        // Taken before the object exists, this shows how far the layer had grown when it asked for
        // the object.
        extentsSeen.push_back(layer.extent());
        return m_world->CreateObject(brush.tileObjectTemplate);
    }
    void DestroyTileObject(Ref<GameObject> object) override {
        // Each request counts, even when the object behind the reference is already gone, so the
        // tests measure what the layer asked for.
        ++destroyed;
        if (object) m_world->DestroyImmediate(object.Get());
    }
    std::vector<std::string> created;
    // The layer's extent as each object was made.
    std::vector<RectI> extentsSeen;
    int destroyed = 0;

private:
    World* m_world;
};

class TileObjectTest : public LayerTest {
protected:
    // Brush 1 has an empty template and stands for plain ground without objects; brushes 2 and 3
    // each name one.
    void SetUp() override {
        auto brushes = std::make_shared<TileBrushSet>();
        brushes->Add(Brush(1, "Ground", ""));
        brushes->Add(Brush(2, "Coin", "Coin"));
        brushes->Add(Brush(3, "Turret", "Enemies/Turret"));
        group->SetBrushes(brushes);
        group->SetTileObjectFactory(&factory);
    }
    static TileBrush Brush(int id, std::string name, std::string objectTemplate) {
        TileBrush brush;
        brush.id = id;
        brush.name = std::move(name);
        brush.tileObjectTemplate = std::move(objectTemplate);
        return brush;
    }
    RecordingFactory factory{world};
};

// Follows one cell through its changes: a plain brush makes nothing, a repeated word changes
// nothing, another object brush swaps the object, and the empty word removes it.
TEST_F(TileObjectTest, ObjectsFollowTheirCells) {
    layer.SetTile(2, 3, TileData::BrushTile(1));
    EXPECT_TRUE(factory.created.empty());  // plain brush, no object

    layer.SetTile(2, 3, TileData::BrushTile(2));
    ASSERT_EQ(factory.created, std::vector<std::string>{"Ground:Coin@2,3"});
    GameObject* coin = layer.GetTileObject({2, 3});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "Coin");

    layer.SetTile(2, 3, TileData::BrushTile(2));  // same word: the object stays
    EXPECT_EQ(factory.created.size(), 1u);
    EXPECT_EQ(factory.destroyed, 0);

    layer.SetTile(2, 3, TileData::BrushTile(3));  // changed: old removed, new made
    EXPECT_EQ(factory.destroyed, 1);
    EXPECT_EQ(layer.GetTileObject({2, 3})->name(), "Enemies/Turret");

    layer.SetTile(2, 3, TileData::kEmptyWord);
    EXPECT_EQ(factory.destroyed, 2);
    EXPECT_EQ(layer.GetTileObject({2, 3}), nullptr);

    layer.FillRect(0, 0, 2, 1, TileData::BrushTile(2));  // objects per cell, as SetTile makes them
    EXPECT_EQ(factory.created.back(), "Ground:Coin@1,0");
    EXPECT_NE(layer.GetTileObject({0, 0}), nullptr);
    layer.Clear();
    // Two objects went while the single cell changed, and Clear removes the two that FillRect
    // made.
    EXPECT_EQ(factory.destroyed, 4);
    EXPECT_EQ(layer.tileObjectCount(), 0u);
}

// A map opened into a layer that already holds tiles: kept words keep their objects, changed ones
// replace them, and each object is made seeing the extent that cell-by-cell writing would show.
TEST_F(TileObjectTest, SetTilesDoesWhatCellByCellWritesWould) {
    const uint32_t coin = TileData::BrushTile(2), turret = TileData::BrushTile(3), ground = TileData::BrushTile(1);
    const uint32_t e = TileData::kEmptyWord;
    const RectI area{-2, 3, 4, 3};
    // Words run row by row from the smallest y, and from the smallest x within a row. The area
    // spans x -2 to 1 and y 3 to 5, so the first word belongs to (-2, 3) and the last to (1, 5).
    const std::vector<uint32_t> words = {coin, e, ground, turret,  //
                                         e, coin, e, e,            //
                                         turret, e, coin, ground};
    TilemapLayer& other = group->AddLayer("Other");
    // Plays the same story on either layer and returns everything observable as one tuple. The
    // factory is shared, so its records are reset first or the second run would contain the first.
    const auto run = [&](TilemapLayer& target, bool whole) {
        factory.created.clear();
        factory.extentsSeen.clear();
        factory.destroyed = 0;
        target.SetTile(-1, 4, coin);  // kept
        target.SetTile(0, 3, coin);   // replaced by ground: removed
        target.SetTile(9, 9, ground);
        if (whole) {
            target.SetTiles(area, words.data());
        } else {
            size_t next = 0;
            for (int32_t y = area.y; y < area.y + area.height; ++y)
                for (int32_t x = area.x; x < area.x + area.width; ++x) target.SetTile(x, y, words[next++]);
        }
        std::vector<std::string> made;
        // The layer name before the colon differs between the two runs, so it is cut off to make
        // the entries comparable.
        for (const std::string& entry : factory.created) made.push_back(entry.substr(entry.find(':')));
        return std::tuple(made, factory.extentsSeen, factory.destroyed, target.extent(), target.tileObjectCount());
    };
    const auto whole = run(layer, true);
    const auto cellByCell = run(other, false);
    EXPECT_EQ(whole, cellByCell);
    // The first two entries come from the single writes before the bulk call. The coin at (-1, 4)
    // is not made again, because its word stays the same.
    EXPECT_EQ(std::get<0>(whole), (std::vector<std::string>{":Coin@-1,4", ":Coin@0,3", ":Coin@-2,3", ":Enemies/Turret@1,3",
                                                            ":Enemies/Turret@-2,5", ":Coin@0,5"}));
    // The fourth object is the turret at (1, 3). By then x runs from -2 to 9 and y from 3 to 9,
    // which is 12 by 7. Row 5 adds nothing to that, as (9, 9) already reaches further.
    EXPECT_EQ(std::get<1>(whole)[3], RectI(-2, 3, 12, 7));  // the first call's cells and (9, 9)
    // The range goes beyond the written cells on all sides, so a stray write just outside the area
    // is found too.
    for (int32_t y = -1; y <= 10; ++y)
        for (int32_t x = -3; x <= 10; ++x) ASSERT_EQ(layer.GetTile(x, y), other.GetTile(x, y)) << x << "," << y;
    EXPECT_EQ(layer.GetTileObject({-1, 4})->name(), "Coin");
}

// The front layer is written first but was added to the group second, so its object comes last.
// Within a layer the lower row goes first, then the smaller x: (9, 0) comes before (1, 1) and (5,
// 1), whatever the order of writing.
TEST_F(TileObjectTest, BuildHoldsObjectsBackAndCreatesThemInGroupRowColumnOrder) {
    TilemapLayer& front = group->AddLayer("Environment");
    group->BeginBuild();
    front.SetTile(0, 0, TileData::BrushTile(3));
    layer.SetTile(5, 1, TileData::BrushTile(2));
    layer.SetTile(1, 1, TileData::BrushTile(3));
    layer.SetTile(9, 0, TileData::BrushTile(2));
    layer.SetTile(4, 4, TileData::BrushTile(2));
    layer.SetTile(4, 4, TileData::BrushTile(1));  // overwritten before the end: never made
    EXPECT_TRUE(factory.created.empty());
    // During a build the word is stored but its object does not exist yet, so code that runs
    // before FinishBuild must expect null here.
    EXPECT_EQ(layer.GetTileObject({5, 1}), nullptr);

    int meshRebuilds = 0;
    layer.OnMeshRebuild.push_back([&](TilemapLayer&) { ++meshRebuilds; });
    group->FinishBuild();
    EXPECT_EQ(factory.created, (std::vector<std::string>{"Ground:Coin@9,0", "Ground:Enemies/Turret@1,1",
                                                         "Ground:Coin@5,1", "Environment:Enemies/Turret@0,0"}));
    // The five writes to this layer lead to a single rebuild notice when the build ends.
    EXPECT_EQ(meshRebuilds, 1);
    EXPECT_NE(layer.GetTileObject({1, 1}), nullptr);

    // After the build, cells make their objects at once again.
    layer.SetTile(7, 7, TileData::BrushTile(2));
    EXPECT_EQ(factory.created.back(), "Ground:Coin@7,7");
}

TEST_F(LayerTest, SceneFactoryPlacesObjectsAtCellCentresUnderTheGroup) {
    auto brushes = std::make_shared<TileBrushSet>();
    TileBrush key;
    key.id = 4;
    key.name = "Key";
    key.tileObjectTemplate = "Key";
    brushes->Add(key);
    group->SetBrushes(brushes);
    SceneTileObjectFactory factory;
    group->SetTileObjectFactory(&factory);
    owner->transform().SetPosition({10, 20, 0});
    layer.SetTile(-3, 2, TileData::BrushTile(4));
    GameObject* object = layer.GetTileObject({-3, 2});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform().parent(), &owner->transform());
    // Cell (-3, 2) has its centre at (-2.5, 2.5) in the group, and the group stands at (10, 20),
    // which gives (7.5, 22.5).
    EXPECT_EQ(object->transform().position(), Vec3(7.5f, 22.5f, 0));
    // The factory is a local that ends with this test body, while the fixture's group lives on, so
    // the group has to let go of it first.
    group->SetTileObjectFactory(nullptr);
}

TEST(TileBrushSetTest, LoadsBrushesAndRefusesBadOnesNamingTheField) {
    auto good = nlohmann::json::parse(R"({"version": 1, "brushes": [
        {"id": 1, "name": "Ground", "solid": true, "color": "#3A4048",
         "tile": {"rule": "neighbours", "tiles": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]}},
        {"id": 7, "name": "Turret", "tileObject": "Enemies/Turret", "tile": {"rule": "fixed", "tile": 3}}]})");
    auto set = TileBrushSet::Parse(good, "brushes.json");
    ASSERT_NE(set->Find(7), nullptr);
    EXPECT_EQ(set->Find(7)->tileObjectTemplate, "Enemies/Turret");
    EXPECT_TRUE(set->Find(1)->solid);
    // The neighbour mask is the index into the tile list, and the list maps each index to itself,
    // so mask 5 shows tile 5.
    EXPECT_EQ(set->Find(1)->VisibleTileId(5), 5);
    EXPECT_EQ(set->FindByName("Turret")->id, 7);
    // Id 0 stands for no brush and 5000 is beyond the 12 bits of a brush id; both lookups answer
    // null instead of failing.
    EXPECT_EQ(set->Find(0), nullptr);
    EXPECT_EQ(set->Find(5000), nullptr);

    struct Case {
        const char* document;
        const char* field;
    };
    // Each document breaks one rule, and nested fields are named by their path, such as tile.rule.
    // Ids must lie from 1 to 4095, ids and names must be unique, and unknown keys are refused. The
    // neighbour rule needs its full list of tiles, and tile 65535 is refused because that value
    // means no tile.
    const Case cases[] = {
        {R"({"version": 2, "brushes": []})", "version"},
        {R"({"version": 1})", "brushes"},
        {R"({"version": 1, "brushes": [{"id": 0, "name": "A"}]})", "id"},
        {R"({"version": 1, "brushes": [{"id": 4096, "name": "A"}]})", "id"},
        {R"({"version": 1, "brushes": [{"id": 1}]})", "name"},
        {R"({"version": 1, "brushes": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", "id"},
        {R"({"version": 1, "brushes": [{"id": 1, "name": "A"}, {"id": 2, "name": "A"}]})", "name"},
        {R"({"version": 1, "brushes": [{"id": 1, "name": "A", "colour": "#000000"}]})", "colour"},
        {R"({"version": 1, "brushes": [{"id": 1, "name": "A", "solid": 1}]})", "solid"},
        {R"({"version": 1, "brushes": [{"id": 1, "name": "A", "tile": {"rule": "random"}}]})", "tile.rule"},
        {R"({"version": 1, "brushes": [{"id": 1, "name": "A", "tile": {"rule": "neighbours", "tiles": [1]}}]})",
         "tile.tiles"},
        {R"({"version": 1, "brushes": [{"id": 1, "name": "A", "tile": {"tile": 65535}}]})", "tile.tile"},
    };
    for (const Case& c : cases) {
        try {
            // The documents are all valid JSON, so the error has to come from the brush checks and
            // not from the JSON parser.
            TileBrushSet::Parse(nlohmann::json::parse(c.document), "brushes.json");
            ADD_FAILURE() << "accepted " << c.document;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "brushes.json") << c.document;
            EXPECT_EQ(e.field(), c.field) << c.document << " -> " << e.what();
        }
    }
    EXPECT_THROW(TileBrushSet::LoadFile("/nonexistent/brushes.json"), LoadError);
}

}  // namespace
