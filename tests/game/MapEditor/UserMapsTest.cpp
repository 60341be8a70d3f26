/*
 * These tests cover how a typed map name becomes a file name, how the maps folder is listed and
 * emptied, and how a failed save treats the file already on disk. Each one runs on a fixture that
 * first points SaveUtils at its own temporary folder, so UserMaps works below that folder. The
 * tests put files there directly, call UserMaps or MapLoader, and then compare the results with
 * what is on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Core/TempAssets.h"
#include "engine/Core/World.h"
#include "engine/Platform/TemporaryFolder.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Mail/Mail.h"
#include "game/MapEditor/MapLoader.h"
#include "game/MapEditor/UserMaps.h"
#include "game/Support/LogCapture.h"
#include "game/Utils/SaveUtils.h"

namespace fs = std::filesystem;

namespace {

// Creates the missing parent folders first, because an ofstream does not. The stream is a
// temporary, so the text is flushed and the file closed before the function returns.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Reads raw bytes, whitespace included, so two reads can be compared exactly. A file that cannot
// be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UserMapsTest : public ::testing::Test {
protected:
    void SetUp() override { SaveUtils::SetRoot(data.path()); }
    gv::test::TemporaryFolder data;
};

TEST_F(UserMapsTest, TypedNamesBecomeLowerCaseFilesInTheMapsFolderOrAreRefusedWithAReason) {
    struct Case {
        // A std::string with an explicit length can carry a zero byte, as the three-byte "a\0b"
        // case needs; a plain literal would end at "a".
        std::string typed;
        std::string name;  // empty: refused
        std::string errorKey;
    };
    // Dots are refused only when they are the whole name, so "a..b" passes while ".." does not.
    // Reserved names also count with an extension or a trailing space, as "nul.txt" and "com1 "
    // show, but "console" is merely longer. The last two rows pin the length limit as inclusive:
    // kMaxNameBytes letters pass, one more fails.
    const std::vector<Case> cases = {
        {"Cave", "cave", ""},
        {"  ", "  ", ""},
        {"my level 2", "my level 2", ""},
        {"Пещера", "Пещера", ""},  // only Latin letters change case
        {"a..b", "a..b", ""},
        {"", "", "editor.name_empty"},
        {" ", "", "editor.name_empty"},
        {".", "", "editor.name_dots"},
        {"..", "", "editor.name_dots"},
        {"../x", "", "editor.name_separator"},
        {"a/b", "", "editor.name_separator"},
        {"..\\..\\x", "", "editor.name_separator"},
        {"/etc/passwd", "", "editor.name_separator"},
        {"C:evil", "", "editor.name_characters"},
        {"what?", "", "editor.name_characters"},
        {std::string("a\0b", 3), "", "editor.name_characters"},
        {"tab\there", "", "editor.name_characters"},
        {"\xC3\x28", "", "editor.name_characters"},  // not UTF-8
        {"CON", "", "editor.name_reserved"},
        {"nul.txt", "", "editor.name_reserved"},
        {"com1 ", "", "editor.name_reserved"},
        {"console", "console", ""},
        {std::string(UserMaps::kMaxNameBytes, 'a'), std::string(UserMaps::kMaxNameBytes, 'a'), ""},
        {std::string(UserMaps::kMaxNameBytes + 1, 'a'), "", "editor.name_too_long"},
    };
    for (const Case& c : cases) {
        const UserMaps::NameCheck check = UserMaps::CheckName(c.typed);
        EXPECT_EQ(check.name, c.name) << c.typed;
        EXPECT_EQ(check.errorKey, c.errorKey) << c.typed;
        // Only accepted names are turned into paths. An unchanged parent folder proves that the
        // name added no folder step of its own.
        if (check.ok()) {
            EXPECT_EQ(UserMaps::PathOf(check.name).parent_path(), data / "Maps\\") << c.typed;
        }
    }
}

TEST_F(UserMapsTest, TheListShowsBrokenMapsAsBrokenBesideTheGoodOnes) {
    // One layer covering the single cell (0, 0) with one tile, so the bounds are inclusive and the
    // tile count matches them.
    const std::string good =
        R"({"mapName":"x","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":0,"maxY":0,"tiles":[65535]}],"logicData":{"keyDoorLinks":[],"chestLinks":[]}})";
    WriteText(data / "Maps\\" / "good.map", good);
    // The first 40 characters end in the middle of the "name" key, so the JSON cannot be parsed.
    WriteText(data / "Maps\\" / "cut.map", good.substr(0, 40));
    // Valid JSON, but x from 0 to 3 makes four cells and only one tile is given.
    WriteText(data / "Maps\\" / "short.map",
              R"({"mapName":"x","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":3,"maxY":0,"tiles":[1]}],"logicData":null})");
    // Neither this file nor the folder below may be listed: one has another extension, the other
    // has the right one but is not a file.
    WriteText(data / "Maps\\" / "notes.txt", "not a map");
    fs::create_directories(data / "Maps\\" / "folder.map");

    // The files were written as good, cut, short, so the expected order comes from the names and
    // not from creation.
    const std::vector<UserMaps::Entry> list = UserMaps::List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "cut");
    EXPECT_TRUE(list[0].broken);
    EXPECT_EQ(list[1].name, "good");
    EXPECT_FALSE(list[1].broken) << list[1].problem;
    EXPECT_EQ(list[1].path, data / "Maps\\" / "good.map");
    EXPECT_EQ(list[2].name, "short");
    EXPECT_TRUE(list[2].broken);
    EXPECT_FALSE(list[2].problem.empty());

    EXPECT_TRUE(UserMaps::Delete("good"));
    // Deleting a map that does not exist counts as success, and the list shrinks only by "good",
    // from three to two.
    EXPECT_TRUE(UserMaps::Delete("never-made"));
    EXPECT_EQ(UserMaps::List().size(), 2u);
}

// Nothing here creates the folder beforehand, so it can only come from the List call.
TEST_F(UserMapsTest, ListingMakesTheFolderWhenItIsMissing) {
    EXPECT_TRUE(UserMaps::List().empty());
    EXPECT_TRUE(fs::is_directory(data / "Maps\\"));
}

TEST_F(UserMapsTest, AMapThatFailsToSaveLeavesTheOldFileWhole) {
    Mail::ResetAfterShutdown();
    TempAssets assets;
    assets.Write("scenes/MapEditor.json", R"({"name": "MapEditor", "version": 1, "objects": []})");
    gv::World world;
    ASSERT_TRUE(world.scenes().LoadSceneNow("MapEditor"));
    world.BeginConstruction();
    gv::GameObject* level = world.CreateObject("Level");
    auto* group = level->AddComponent<gv::TilemapGroup>();
    group->AddLayer("Ground");
    auto* loader = level->AddComponent<MapLoader>();
    world.EndConstruction();

    // The first save must succeed, since its bytes are the reference for the check after the
    // failed one.
    const fs::path file = UserMaps::PathOf("cave");
    loader->SetPath(file.string());
    group->FindLayer("Ground")->SetTile(0, 0, gv::TileData::BrushTile(1));
    ASSERT_TRUE(loader->SaveCurrentMap());
    const std::string saved = ReadText(file);

    // The new copy cannot be written beside the old one: something else holds every name it could take.
    for (int serial = 0; serial < 512; ++serial) {
        // Appending with += extends the file name itself, where /= would start a new path level. A
        // folder standing at that name keeps a file from being opened there for writing. Many
        // serials are taken because earlier saves in this process may have moved the number on.
        fs::path blocked = file;
        blocked += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial);
        fs::create_directories(blocked);
    }
    // The map has to differ from the saved one; otherwise a save that did overwrite the file could
    // leave equal bytes and go unnoticed.
    group->FindLayer("Ground")->SetTile(5, 5, gv::TileData::BrushTile(1));
    LogCapture log;
    EXPECT_FALSE(loader->SaveCurrentMap());
    EXPECT_EQ(ReadText(file), saved);
    bool reported = false;
    for (const std::string& line : log.Texts()) reported = reported || line.find("the map was not saved") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
