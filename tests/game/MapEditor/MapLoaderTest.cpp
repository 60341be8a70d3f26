/*
 * Checks that tile layers turn into a map document and back without loss, that faulty documents
 * change nothing, and that the right source is loaded. Most tests use a fixture with three layers
 * and a loader whose files land in a temporary data folder, so a test can save, alter the text on
 * disk and load again. The path comes from SetPath, from a mailed package or from the scene's
 * settings, and a text asset serves when the path has no file yet. Two separate tests load through
 * a real scene and check the colliders. Mail and the save root are static, so they are set up
 * before each loader is used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TempAssets.h"
#include "engine/Core/World.h"
#include "engine/Platform/TemporaryFolder.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Mail/Mail.h"
#include "game/MapEditor/MapFile.h"
#include "game/MapEditor/MapLoader.h"
#include "game/Support/LogCapture.h"
#include "game/Utils/SaveUtils.h"

namespace fs = std::filesystem;
using gv::TileData;

namespace {

constexpr uint32_t kEmpty = TileData::kEmptyWord;
// The issue finder gets these ids in SetUp and the tests build their words from them, so both
// sides agree on what an entrance or exit is.
constexpr int kEntranceTile = 15;
constexpr int kExitTile = 16;

// Binary mode keeps the bytes as they were written, with no line end conversion.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the parent folders first, as opening a stream does not create them. The stream is a
// temporary that closes at the end of the statement, so the file is complete before a test loads
// it.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A word holds the brush above the low 16 bits and the tile id in them. BrushTile fills the low
// bits with 0xFFFF, so taking that away leaves room for the tile: Word(1, 1) is 131071 - 65535 + 1
// = 65537. Flags are added, not or-ed, so they must not overlap the brush or the tile. Word(b,
// 0xFFFF) equals BrushTile(b).
uint32_t Word(int brush, uint16_t tile, uint32_t flags = 0) { return TileData::BrushTile(brush) - 0xFFFF + tile + flags; }

class MapLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Packages left by an earlier test would otherwise be taken for this test's path or asset.
        Mail::ResetAfterShutdown();
        assets.Write("scenes/Game.json", R"({"name": "Game", "version": 1, "objects": []})");
        // Packages are addressed by scene name, so the world must be in the scene "Game" for the
        // loader to find what the tests mail to "Game".
        ASSERT_TRUE(world.scenes().LoadSceneNow("Game"));
        // Relative map paths now resolve inside the temporary folder, so nothing touches real save
        // data.
        SaveUtils::SetRoot(data.path());
        world.BeginConstruction();
        object = world.CreateObject("Level");
        group = object->AddComponent<gv::TilemapGroup>();
        for (const char* name : {"Background", "Ground", "Environment"}) group->AddLayer(name);
        loader = object->AddComponent<MapLoader>();
        world.EndConstruction();
        // The finder looks for entrance and exit in this one layer, so tests put those tiles in
        // "Environment".
        loader->issueFinder().m_tilemapName = "Environment";
        loader->issueFinder().m_entranceTileId = kEntranceTile;
        loader->issueFinder().m_exitTileId = kExitTile;
    }
    // Dereferences the lookup without a check, so the name must be one of the three layers made in
    // SetUp.
    gv::TilemapLayer& Layer(const char* name) { return *group->FindLayer(name); }
    // Every layer's extent and words, to see that nothing changed.
    std::vector<std::vector<uint32_t>> Snapshot() {
        std::vector<std::vector<uint32_t>> all;
        for (const auto& layer : group->layers()) {
            std::vector<uint32_t>& words = all.emplace_back();
            // The bounds go in before the words, so the same tiles at another place compare as
            // different. Negative bounds wrap to large unsigned values, which does no harm as they
            // are only compared. A layer whose maximum lies below its minimum adds just its four
            // bounds.
            words.push_back(static_cast<uint32_t>(layer->minX()));
            words.push_back(static_cast<uint32_t>(layer->maxX()));
            words.push_back(static_cast<uint32_t>(layer->minY()));
            words.push_back(static_cast<uint32_t>(layer->maxY()));
            for (int32_t y = layer->minY(); y <= layer->maxY(); ++y)
                for (int32_t x = layer->minX(); x <= layer->maxX(); ++x) words.push_back(layer->GetTile(x, y));
        }
        return all;
    }

    TempAssets assets;
    gv::test::TemporaryFolder data;
    gv::World world;
    gv::GameObject* object = nullptr;
    gv::TilemapGroup* group = nullptr;
    MapLoader* loader = nullptr;
};

TEST_F(MapLoaderTest, BuildWritesTheRectangleRowByRowFromTheBottomInTheFileFormat) {
    // A 3 x 2 layer at (-1, 0); the other layers are empty.
    int word = 1;
    // With y in the outer loop, tile ids 1 to 6 run from (-1, 0) to (1, 1), bottom row first. They
    // become 65537 to 65542, so a file with columns first or the top row first would show numbers
    // out of order.
    for (int32_t y = 0; y <= 1; ++y)
        for (int32_t x = -1; x <= 1; ++x) Layer("Ground").SetTile(x, y, Word(1, static_cast<uint16_t>(word++)));
    const MapData map = loader->BuildMapData("Cave");
    // The whole text is compared, so key order and the lack of spaces count too. An empty layer is
    // written with its maximum one below its minimum, which makes its width 0.
    EXPECT_EQ(MapFile::ToText(map),
              R"({"mapName":"Cave","tilemapGroupData":[)"
              R"({"name":"Background","minX":0,"minY":0,"maxX":-1,"maxY":-1,"tiles":[]},)"
              R"({"name":"Ground","minX":-1,"minY":0,"maxX":1,"maxY":1,"tiles":[65537,65538,65539,65540,65541,65542]},)"
              R"({"name":"Environment","minX":0,"minY":0,"maxX":-1,"maxY":-1,"tiles":[]}],)"
              R"("logicData":{"keyDoorLinks":[],"chestLinks":[]}})");

    // Missing objects and lists are written as null, and read back as missing.
    MapData bare;
    bare.mapName = "bare";
    // The tile list is missing here, not empty: it must be written as null, where an empty list
    // gives []. The logic data is left unset for the same reason.
    bare.tilemapGroupData = std::vector<TilemapData>{{"Ground", 0, 0, -1, -1, std::nullopt}};
    const std::string text = MapFile::ToText(bare);
    EXPECT_EQ(text, R"({"mapName":"bare","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":-1,"maxY":-1,"tiles":null}],"logicData":null})");
    std::string error;
    EXPECT_EQ(MapFile::Parse(text, error), bare) << error;
}

TEST_F(MapLoaderTest, SavingAndLoadingReproducesEveryWordAndLeavesUnmentionedLayersEmpty) {
    // Sets all three flag bits at once, so a file format that dropped or changed any of them would
    // fail.
    const uint32_t flagged = Word(4, 7, TileData::kRotatedBit | TileData::kFlipHorizontalBit | TileData::kFlipVerticalBit);
    gv::TilemapLayer& ground = Layer("Ground");
    ground.SetTile(-3, -2, Word(1, 0xFFFF));
    // This cell and the one at (-3, -2) are opposite corners of the layer's rectangle, which is 5
    // + 3 + 1 = 9 cells wide and 4 + 2 + 1 = 7 high.
    ground.SetTile(5, 4, flagged);
    ground.SetTile(0, 0, Word(0, 3));  // a tile with no brush
    ground.SetTile(2, 1, kEmpty);      // empty inside the rectangle
    Layer("Environment").SetTile(1, 1, Word(15, kEntranceTile));
    loader->SetPath("temp.map");
    ASSERT_TRUE(loader->SaveCurrentMap());
    ASSERT_TRUE(fs::exists(data / "temp.map")) << "a relative path lands in the data folder";

    // Drop the environment layer from the file; fill the background before loading.
    SaveJson json = SaveJson::parse(ReadText(data / "temp.map"));
    // Layers are written in the group's order, so index 2 is "Environment", the last one added.
    json["tilemapGroupData"].erase(2);
    WriteText(data / "temp.map", json.dump());
    Layer("Background").SetTile(9, 9, Word(2, 2));
    group->ClearAll();
    // After ClearAll this is the only tile left in the group, so its absence after the load shows
    // that loading removes old content.
    Layer("Background").SetTile(9, 9, Word(2, 2));

    ASSERT_TRUE(loader->Load());
    EXPECT_EQ(ground.extent(), gv::RectI(-3, -2, 9, 7));
    for (int32_t y = -2; y <= 4; ++y) {
        for (int32_t x = -3; x <= 5; ++x) {
            uint32_t expected = kEmpty;
            if (x == -3 && y == -2) expected = Word(1, 0xFFFF);
            if (x == 5 && y == 4) expected = flagged;
            if (x == 0 && y == 0) expected = Word(0, 3);
            EXPECT_EQ(ground.GetTile(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_FALSE(Layer("Environment").HasExtent());
    EXPECT_FALSE(Layer("Background").HasExtent()) << "every layer is cleared before the map is applied";
}

TEST_F(MapLoaderTest, MapsLiveInTheDataFolderAndUserMapsInTheBackslashFolder) {
    Layer("Ground").SetTile(0, 0, Word(1, 0xFFFF));
    loader->SetPath(MapLoader::UserMapPath("cave"));
    ASSERT_TRUE(loader->SaveCurrentMap());
    // The backslash is part of the folder's name where the system does not treat it as a
    // separator, so the test builds the path piece by piece instead of writing "Maps/cave.map".
    EXPECT_TRUE(fs::is_regular_file(data.path() / "Maps\\" / "cave.map"));

    const fs::path absolute = data / "elsewhere.map";
    loader->SetPath(absolute.string());
    ASSERT_TRUE(loader->SaveCurrentMap());
    EXPECT_TRUE(fs::is_regular_file(absolute)) << "an absolute path is used unchanged";

    // Nothing is written outside the data folder, by a climbing or an absolute path.
    LogCapture log;
    gv::test::TemporaryFolder elsewhere;
    // The first path climbs out of the data folder with "..", the second is absolute and points
    // into another temporary folder.
    for (const std::string& outside : {std::string("../outside.map"), (elsewhere / "outside.map").string()}) {
        loader->SetPath(outside);
        EXPECT_FALSE(loader->SaveCurrentMap()) << outside;
    }
    // The disk is checked as well as the return value, since a save that reports failure could
    // still have left a file behind.
    EXPECT_FALSE(fs::exists(data.path().parent_path() / "outside.map"));
    EXPECT_FALSE(fs::exists(elsewhere / "outside.map"));
}

TEST_F(MapLoaderTest, LoadTakesTheMailedPathAndFallsBackToTheMailedAsset) {
    // The asset holds a single tile at (2, 3). Its word 65537 is brush 1 with tile 1, the value
    // looked for after the load.
    auto asset = std::make_shared<const TextAsset>(TextAsset{
        "maps/fallback.map",
        R"({"mapName":"Fallback","tilemapGroupData":[{"name":"Ground","minX":2,"minY":3,"maxX":2,"maxY":3,"tiles":[65537]}],"logicData":{"keyDoorLinks":null,"chestLinks":null}})"});
    Mail::AddPackage("Game", "MapAsset", asset);
    // No file exists at this path yet, as when a player starts a new map, so the load has to fall
    // back to the asset while still taking over the path.
    Mail::AddPackage("Game", "MapPath", std::string("Maps\\/new.map"));
    {
        LogCapture log;
        ASSERT_TRUE(loader->Load());
        EXPECT_EQ(loader->path(), "Maps\\/new.map");
        EXPECT_EQ(loader->mapName(), "Fallback") << "a new map takes its name from the fallback";
        EXPECT_EQ(Layer("Ground").GetTile(2, 3), 65537u);
        EXPECT_NE(std::find(log.Texts().begin(), log.Texts().end(), "MapLoader::Map Loaded"), log.Texts().end());
    }
    // Once saved, the file wins and keeps the map's name.
    Layer("Ground").SetTile(4, 4, Word(1, 9));
    // Saves to the mailed path. The tile at (4, 4) is in this file but not in the asset, so
    // finding it after the next load proves which of the two was read.
    ASSERT_TRUE(loader->SaveCurrentMap());
    group->ClearAll();
    ASSERT_TRUE(loader->Load());
    EXPECT_EQ(Layer("Ground").GetTile(4, 4), Word(1, 9));
    EXPECT_EQ(loader->mapName(), "Fallback");
}

TEST_F(MapLoaderTest, MissingAssetAndPathAreLoggedAndNothingIsApplied) {
    Layer("Ground").SetTile(1, 1, Word(1, 1));
    LogCapture log;
    // Mail is empty and no path was set, so both sources are missing. Both messages are expected
    // from one call: the first problem does not hide the second.
    EXPECT_FALSE(loader->Load());
    const std::vector<std::string> texts = log.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "MapLoader::MapAsset is null!"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "MapLoader::MapPath is null!"), texts.end());
    EXPECT_EQ(Layer("Ground").GetTile(1, 1), Word(1, 1));
}

// Each document is refused whole, with a message naming the problem, and the layers keep what they had.
TEST_F(MapLoaderTest, BadMapsAreRefusedWholeWithTheProblemNamed) {
    // A correct layer of two cells and two words. Documents built from it have a single fault
    // elsewhere, so the expected message can only come from that fault.
    const std::string good = R"({"name":"Ground","minX":0,"minY":0,"maxX":1,"maxY":0,"tiles":[1,2]})";
    const std::string links = R"("logicData":{"keyDoorLinks":[],"chestLinks":[]})";
    struct Case {
        std::string document;
        std::string problem;
    };
    // Widths count both ends: -100 to 3996 is 4097 cells and -4096 to 4095 is 8192. Where the
    // correct layer stands before a faulty one, a loader that applied layers one at a time would
    // already have changed "Ground". 4294967296 is 2 to the 32nd, one more than a tile word can
    // hold.
    const std::vector<Case> cases = {
        {"{\"mapName\":", "not a JSON document"},
        {"[1,2]", "not an object"},
        {R"({"mapName":"m",)" + links + "}", "no tilemapGroupData"},
        {R"({"mapName":"m","tilemapGroupData":[)" + good + "]}", "no logicData"},
        {R"({"mapName":"m","tilemapGroupData":[)" + good + R"(,{"name":"Ground","minX":0,"minY":0,"maxX":2,"maxY":1,"tiles":[1,2,3,4,5]}],)" + links + "}",
         "5 tile words for a 3 x 2 rectangle of 6 cells"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":0,"maxY":0,"tiles":[1,2]}],)" + links + "}",
         "2 tile words for a 1 x 1 rectangle"},
        {R"({"mapName":"m","tilemapGroupData":[)" + good + R"(,{"name":"Lava","minX":0,"minY":0,"maxX":0,"maxY":0,"tiles":[1]}],)" + links + "}",
         "(\"Lava\"): the level has no such layer"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":5,"minY":0,"maxX":1,"maxY":0,"tiles":[1]}],)" + links + "}",
         "an empty rectangle holds 1 words"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":-100,"minY":0,"maxX":3996,"maxY":0,"tiles":[]}],)" + links + "}",
         "more than 1024 per side"},
        // Two cells at opposite corners, on two layers: small as a file, huge as a level.
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":-4096,"minY":-4096,"maxX":-4096,"maxY":-4096,"tiles":[1]},{"name":"Environment","minX":4095,"minY":4095,"maxX":4095,"maxY":4095,"tiles":[1]}],)" + links + "}",
         "the layers together span from (-4096, -4096) to (4095, 4095): the map is 8192 x 8192 cells, more than 1024 per side"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":2147483000,"minY":0,"maxX":2147483647,"maxY":0,"tiles":[]}],)" + links + "}",
         "outside -4096..4095"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":-4000,"minY":0,"maxX":-4000,"maxY":0,"tiles":[1]},{"name":"Ground","minX":4000,"minY":0,"maxX":4000,"maxY":0,"tiles":[1]}],)" + links + "}",
         "the layers together span"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":0,"maxY":0,"tiles":[4294967296]}],)" + links + "}",
         "integer out of range"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":0,"maxY":0,"tiles":[-1]}],)" + links + "}",
         "integer out of range"},
        // Near misses of the empty cell's word.
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":1,"maxY":0,"tiles":[4294967295,42949672950]}],)" + links + "}",
         "tiles[1]: integer out of range"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":0,"maxY":0,"tiles":[4294967295.0]}],)" + links + "}",
         "tiles[0]: expected an integer"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":1,"maxY":0,"tiles":[4294967295,]}],)" + links + "}",
         "tiles[1]: expected an integer"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":0,"maxY":0,"tiles":[4294967295)",
         "the text ends early"},
        {R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":"0","minY":0,"maxX":0,"maxY":0,"tiles":[1]}],)" + links + "}",
         "minX: expected an integer"},
        {R"({"mapName":"m","tilemapGroupData":[)" + good + R"(],"logicData":{"keyDoorLinks":[{"keyPosition":{"x":1}, "doorPosition":7}]}})",
         "doorPosition: expected an object"},
    };
    // Two layers get tiles beforehand, so clearing them before the document is found to be bad
    // would show up in the snapshot just like a partly applied map.
    Layer("Ground").SetTile(7, 7, Word(1, 1));
    Layer("Environment").SetTile(-1, 0, Word(15, kEntranceTile));
    const auto before = Snapshot();
    for (const Case& c : cases) {
        WriteText(data / "bad.map", c.document);
        loader->SetPath("bad.map");
        // Made anew for each case, so the last line belongs to this document. The error must be
        // the last thing logged.
        LogCapture log;
        EXPECT_FALSE(loader->Load()) << c.document;
        ASSERT_FALSE(log.lines().empty()) << c.document;
        EXPECT_EQ(log.lines().back().first, gv::LogLevel::Error) << c.document;
        // The expected text is only part of the message, so the words around it may change without
        // breaking the test.
        EXPECT_NE(log.lines().back().second.find(c.problem), std::string::npos)
            << c.document << "\n  logged: " << log.lines().back().second;
        EXPECT_EQ(Snapshot(), before) << c.document;
    }
}

// With the game's brushes at hand, a word of a brush the game lacks (neither drawn nor solid: the
// player falls through it) or of a tile no brush draws is refused, naming the layer and the cell.
TEST_F(MapLoaderTest, UnknownBrushesAndTilesAreRefusedNamingTheCell) {
    // The set knows brushes 1 and 15, which draw tiles 4 and 15; any other tile id is unknown. The
    // other fixture tests set no brushes, so their words, such as Word(1, 1), load without this
    // check.
    group->SetBrushes(gv::TileBrushSet::Parse(nlohmann::json::parse(R"({"version": 1, "brushes": [
        {"id": 1, "name": "Ground", "solid": true, "tile": {"rule": "fixed", "tile": 4}},
        {"id": 15, "name": "Entrance", "tile": {"rule": "fixed", "tile": 15}}]})"), "brushes.json"));
    // Makes a row of two cells from x 3 to 4 at y 5. The first is valid in every case and the word
    // under test comes second, which is why the messages name cell (4, 5).
    auto document = [](uint32_t word) {
        return R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":3,"minY":5,"maxX":4,"maxY":5,"tiles":[)" +
               std::to_string(Word(1, 4)) + "," + std::to_string(word) +
               R"(]}],"logicData":{"keyDoorLinks":[],"chestLinks":[]}})";
    };
    struct Case {
        uint32_t word;
        std::string problem;  // empty: loads
    };
    // Tile 0xFFFF passes with a known brush, but not with brush 9. Flags do not affect the lookup,
    // and the empty word is accepted as it is. The word 3 has brush 0, so the complaint is about
    // its tile and not about a brush.
    const std::vector<Case> cases = {
        {Word(1, 4), ""},
        {Word(1, 0xFFFF), ""},
        {Word(15, 15, TileData::kFlipHorizontalBit), ""},
        {kEmpty, ""},
        {Word(9, 0xFFFF), "(\"Ground\"): cell (4, 5) has brush 9, which the game does not have"},
        {Word(1, 777), "(\"Ground\"): cell (4, 5) has tile 777, which no brush of the game draws"},
        {3u, "cell (4, 5) has tile 3, which no brush of the game draws"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        WriteText(data / "words.map", document(c.word));
        loader->SetPath("words.map");
        LogCapture log;
        EXPECT_EQ(loader->Load(), c.problem.empty());
        // An accepted word has no message to look for, so the checks on the log apply to refused
        // ones only.
        if (c.problem.empty()) continue;
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().second.find(c.problem), std::string::npos) << log.lines().back().second;
    }
}

TEST_F(MapLoaderTest, IssueFinderReadsTileIdsOnlyAndReportsTheEntranceFirst) {
    struct Case {
        std::vector<uint32_t> words;
        bool playable;
        IssueType issue;
        // The editor's stricter check: exactly one entrance.
        IssueType editedIssue;
    };
    // A lone exit still reports the missing entrance, so the entrance is checked first. An exit
    // tile counts under another brush and with a flip flag, while the entrance brush with another
    // tile does not. Two entrances fail only the editor's check; two exits pass both.
    const std::vector<Case> cases = {
        {{}, false, IssueType::EntranceNotFound, IssueType::EntranceNotFound},
        {{Word(16, kExitTile)}, false, IssueType::EntranceNotFound, IssueType::EntranceNotFound},
        {{Word(15, kEntranceTile)}, false, IssueType::ExitNotFound, IssueType::ExitNotFound},
        {{Word(15, kEntranceTile), Word(3, kExitTile, TileData::kFlipVerticalBit)}, true, IssueType::None, IssueType::None},
        // The entrance brush with another tile id is no entrance.
        {{Word(15, 0xFFFF), Word(16, kExitTile)}, false, IssueType::EntranceNotFound, IssueType::EntranceNotFound},
        {{Word(15, kEntranceTile), Word(16, kExitTile), Word(15, kEntranceTile)}, true, IssueType::None,
         IssueType::SeveralEntrances},
        {{Word(15, kEntranceTile), Word(16, kExitTile), Word(16, kExitTile)}, true, IssueType::None, IssueType::None},
    };
    for (const Case& c : cases) {
        group->ClearAll();
        // Tiles go three cells apart in row -2, at x 0, 3 and 6, so no word of a case overwrites
        // another.
        for (size_t i = 0; i < c.words.size(); ++i) Layer("Environment").SetTile(static_cast<int32_t>(i) * 3, -2, c.words[i]);
        Layer("Ground").SetTile(0, 0, Word(15, kEntranceTile));  // another layer does not count
        IssueType issue = IssueType::None;
        EXPECT_EQ(loader->CheckMap(issue), c.playable) << c.words.size();
        EXPECT_EQ(issue, c.issue) << c.words.size();
        // The same variable is passed again, so this check must set it to None itself when the
        // first one reported a problem that no longer applies, or the other way round.
        EXPECT_EQ(loader->issueFinder().CheckEditedMap(*group, issue), c.editedIssue == IssueType::None) << c.words.size();
        EXPECT_EQ(issue, c.editedIssue) << c.words.size();
    }
}

TEST_F(MapLoaderTest, SavingAnOpenedMapWritesItsLinksBack) {
    MapData map;
    map.mapName = "linked";
    // The rectangle runs from 3 to 9 and from 1 to 2, so it needs 7 * 2 = 14 words.
    map.tilemapGroupData = std::vector<TilemapData>{{"Environment", 3, 1, 9, 2, std::vector<uint32_t>(14, Word(41, 41))}};
    map.logicData = LogicData{std::vector<KeyDoorLink>{{{3, 1}, {9, 1}}, {{4, 2}, {8, 2}}},
                              std::vector<ChestLink>{{{5, 2}, 7}}};
    ASSERT_TRUE(loader->ApplyMapData(map));
    Layer("Ground").SetTile(0, 0, Word(1, 0xFFFF));  // an edit
    // The tile layers have no place for links, so the loader has to keep them from ApplyMapData
    // until the map is built again. Only the logic data is compared, since the edit changed the
    // tiles.
    EXPECT_EQ(loader->BuildMapData("linked").logicData, map.logicData);
}

}  // namespace

namespace {

// The level scene as content sets it up: the loader reads its settings from the scene file and
// loads on awake, the mailed path replacing the scene's.
TEST(MapLoaderSceneTest, LoadsOnAwakeFromTheSceneSettingsAndTheMailedPath) {
    Mail::ResetAfterShutdown();
    // The scene file names its components by type, so both types must be registered before a scene
    // that uses them is loaded.
    gv::ComponentRegistry::Instance().Register<gv::TilemapGroup>();
    gv::ComponentRegistry::Instance().Register<MapLoader>();
    TempAssets assets;
    gv::test::TemporaryFolder data;
    SaveUtils::SetRoot(data.path());
    // The words are an entrance and an exit: 983055 is 15 * 65536 + 15 and 1048592 is 16 * 65536 +
    // 16, matching the ids in the scene's settings.
    assets.Write("maps/level.map",
                 R"({"mapName":"Level","tilemapGroupData":[{"name":"Environment","minX":0,"minY":0,"maxX":1,"maxY":0,"tiles":[983055,1048592]}],"logicData":{"keyDoorLinks":[],"chestLinks":[]}})");
    assets.Write("scenes/Menu.json", R"({"name": "Menu", "version": 1, "objects": []})");
    assets.Write("scenes/Level.json", R"({"name": "Level", "version": 1, "objects": [{"name": "Tiles", "components": [
        {"type": "TilemapGroup", "fields": {"layers": ["Ground", "Environment"]}},
        {"type": "MapLoader", "fields": {"m_mapAsset": "maps/level.map", "m_path": "temp.map", "m_loadOnAwake": true,
            "m_mapIssueFinder": {"m_tilemapName": "Environment", "m_entranceTileId": 15, "m_exitTileId": 16}}}]}]})");
    gv::World world;
    ASSERT_TRUE(world.scenes().LoadSceneNow("Menu"));
    // Must be mailed before the scene is loaded, because the loader reads it while waking up. It
    // is addressed to "Level", the scene about to start, and not to the current "Menu".
    Mail::AddPackage("Level", "MapPath", std::string("Maps\\/first.map"));
    ASSERT_TRUE(world.scenes().LoadSceneNow("Level"));

    gv::GameObject* tiles = world.FindObjectByName("Tiles");
    ASSERT_NE(tiles, nullptr);
    auto* loader = tiles->GetComponent<MapLoader>();
    EXPECT_EQ(loader->path(), "Maps\\/first.map");
    // No file exists at the mailed path, so this name comes from the scene's map asset: the path
    // was replaced, but the asset setting still applies.
    EXPECT_EQ(loader->mapName(), "Level");
    IssueType issue = IssueType::None;
    EXPECT_TRUE(loader->CheckMap(issue));
}

}  // namespace

namespace {

// A map loaded into a running level collides as it is drawn, also when it replaces another.
TEST(MapLoaderCollisionTest, AppliedMapsRebuildTheGroundColliders) {
    auto brushes = std::make_shared<gv::TileBrushSet>();
    gv::TileBrush rock;
    rock.id = 1;
    rock.name = "Rock";
    // Colliders are expected only because the brush is solid; it is set before the brush joins the
    // set that the group uses.
    rock.solid = true;
    brushes->Add(rock);
    gv::World world;
    world.BeginConstruction();
    gv::GameObject* level = world.CreateObject("Level");
    auto* group = level->AddComponent<gv::TilemapGroup>();
    group->SetBrushes(brushes);
    group->AddLayer("Ground");
    auto* collider = level->AddComponent<gv::TilemapCollider2D>();
    auto* loader = level->AddComponent<MapLoader>();
    world.EndConstruction();

    const uint32_t rockWord = TileData::BrushTile(1);
    // Builds a map of one row. The maximum is inclusive, hence the - 1: row(-5, 3, 4) covers x
    // from -5 to -2 and holds exactly four words.
    auto row = [&](int32_t minX, int32_t y, int32_t count) {
        MapData map;
        map.logicData = LogicData{};
        map.tilemapGroupData = std::vector<TilemapData>{
            {"Ground", minX, y, minX + count - 1, y, std::vector<uint32_t>(static_cast<size_t>(count), rockWord)}};
        return map;
    };
    ASSERT_TRUE(loader->ApplyMapData(row(0, 0, 10)));
    // Ten tiles side by side give one rectangle, not ten. Its last two numbers are width and
    // height, not the far corner.
    EXPECT_EQ(collider->rectangles(), std::vector<gv::RectI>{gv::RectI(0, 0, 10, 1)});
    ASSERT_TRUE(loader->ApplyMapData(row(-5, 3, 4)));
    // The first row's rectangle must be gone and not merely joined by the new one. The world is
    // not updated between applying a map and this check, so the colliders have to be current right
    // away.
    EXPECT_EQ(collider->rectangles(), std::vector<gv::RectI>{gv::RectI(-5, 3, 4, 1)});
}

}  // namespace
