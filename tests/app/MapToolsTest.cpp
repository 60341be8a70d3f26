// The map side of the tools: `grimvale validate` over the level sets, `grimvale render --map`.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// The tests only read from here; whatever they damage is first copied into the temporary folder.
const fs::path kAssets = GRIMVALE_SOURCE_ASSETS;

using gv::test::PngSize;
using gv::test::ReadAll;
using gv::test::RunGrimvale;

class MapToolsTest : public ::testing::Test {
protected:
    // Declared first because out and err are built from it, and members are initialised in order
    // of declaration.
    gv::test::TemporaryFolder folder;
    fs::path out = folder / "out.txt";
    fs::path err = folder / "err.txt";
};

// A run without problems reports on standard output with status 0; problems go to standard error
// with status 1, which is why the two streams are kept in separate files.
TEST_F(MapToolsTest, ValidatePassesTheShippedSetsAndNamesEveryBrokenMap) {
    ASSERT_EQ(RunGrimvale("validate", out, err), 0) << ReadAll(err);
    EXPECT_NE(ReadAll(out).find("no problems"), std::string::npos) << ReadAll(out);

    // A copy of the assets with one map cut short and another without its exit.
    const fs::path assets = folder / "assets";
    // Without the recursive option only the files directly in the folder would be copied, and the
    // maps lie deeper.
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    const fs::path cut = assets / "maps/sprint/02.map";
    // Read before the stream below is opened, because opening it empties the file.
    std::string text = ReadAll(cut);
    std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() / 2);
    const fs::path noExit = assets / "maps/core/05.map";
    auto map = nlohmann::ordered_json::parse(ReadAll(noExit));
    // The low 16 bits of a word tell an exit: 1048592 is (16 << 16) | 16, and its low half is 16.
    // Such words become 4294967295, all bits set, the word of an empty cell.
    for (auto& layer : map["tilemapGroupData"])
        for (auto& word : layer["tiles"])
            if ((word.get<uint32_t>() & 0xFFFF) == 16) word = 4294967295u;
    std::ofstream(noExit, std::ios::binary) << map.dump();

    EXPECT_EQ(RunGrimvale("validate --assets '" + assets.string() + "'", out, err), 1);
    const std::string problems = ReadAll(err);
    EXPECT_NE(problems.find("sprint/02.map: "), std::string::npos) << problems;
    EXPECT_NE(problems.find("the map is not a JSON document: the text ends early"), std::string::npos) << problems;
    EXPECT_NE(problems.find("core/05.map: no exit"), std::string::npos) << problems;
    // Each damaged map counts once: the cut one is not reported again for the exit or entrance
    // that could not be read from it.
    EXPECT_NE(problems.find("2 problems"), std::string::npos) << problems;
}

// A link that names a cell without its tile, and a catalogue text missing from one table, are
// refused with the file and the field they sit in.
TEST_F(MapToolsTest, ValidateNamesBrokenLinksAndMissingCatalogueTexts) {
    const fs::path assets = folder / "assets";
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    const fs::path linked = assets / "maps/core/01.map";
    auto map = nlohmann::ordered_json::parse(ReadAll(linked));
    // Only the link is moved; the key's tile stays where it was, so the fault is in logicData and
    // not in the layers.
    map["logicData"]["keyDoorLinks"][0]["keyPosition"] = {{"x", 0}, {"y", 0}};
    // The whole list is replaced, so the faulty link has index 0 in the message. array() is
    // spelled out to make a list holding one object, as bare braces around name and value pairs
    // become an object.
    map["logicData"]["chestLinks"] = nlohmann::ordered_json::array({{{"chestPosition", {{"x", 1}, {"y", 1}}}, {"chestId", 9}}});
    std::ofstream(linked, std::ios::binary) << map.dump();
    const fs::path russian = assets / "Localization/Russian.json";
    std::string table = ReadAll(russian);
    // The closing quote after glass_eye keeps longer keys from matching, and the text that follows
    // the key is left alone, so the table remains valid JSON.
    const std::string relicKey = R"({"key": "glass_eye", )";
    // Must stop the test when the key is not found, as replace throws on a position past the end.
    ASSERT_NE(table.find(relicKey), std::string::npos);
    table.replace(table.find(relicKey), relicKey.size(), R"({"key": "glass_eyes", )");
    std::ofstream(russian, std::ios::binary) << table;

    EXPECT_EQ(RunGrimvale("validate --assets '" + assets.string() + "'", out, err), 1);
    const std::string problems = ReadAll(err);
    EXPECT_NE(problems.find("core/01.map: logicData.keyDoorLinks[0].keyPosition: no key at the linked cell (0, 0)"),
              std::string::npos) << problems;
    EXPECT_NE(problems.find("core/01.map: logicData.chestLinks[0].chestPosition: no chest at the linked cell (1, 1)"),
              std::string::npos) << problems;
    // The message must give both ends of the fault: the table that lacks the key and, in the next
    // check, the catalogue field that asks for it.
    EXPECT_NE(problems.find("Russian.json: key relic.glass_eye is missing (named by "), std::string::npos) << problems;
    EXPECT_NE(problems.find("m_relicViewData.relics[7].name"), std::string::npos) << problems;
}

TEST_F(MapToolsTest, EveryLevelRendersAtOneColourPerCell) {
    size_t rendered = 0;
    for (const char* set : {"sprint", "core"}) {
        for (const auto& entry : fs::directory_iterator(kAssets / "maps" / set)) {
            const fs::path png = folder / (std::string(set) + "-" + entry.path().stem().string() + ".png");
            // Must stop the test on failure, because the picture's size is read from this file
            // below.
            ASSERT_EQ(RunGrimvale("render --map '" + entry.path().string() + "' --out '" + png.string() + "' --cell-pixels 2", out, err), 0)
                << entry.path() << ": " << ReadAll(err);
            // The picture spans the union of the layers' rectangles.
            const auto map = nlohmann::json::parse(ReadAll(entry.path()));
            // Each bound starts at the far end of its range, so the first layer with cells sets
            // all four.
            int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
            for (const auto& layer : map["tilemapGroupData"]) {
                // A layer with maxX below minX covers no cell. Counted, its corners could stretch
                // the union: minX 0 and maxX -1 would pull the left edge to 0 when the other
                // layers start at 5.
                if (layer["maxX"] < layer["minX"]) continue;
                minX = std::min(minX, layer["minX"].get<int64_t>());
                maxX = std::max(maxX, layer["maxX"].get<int64_t>());
                minY = std::min(minY, layer["minY"].get<int64_t>());
                maxY = std::max(maxY, layer["maxY"].get<int64_t>());
            }
            // Columns 0 to 9 are 10 cells, so 20 pixels at two pixels per cell.
            EXPECT_EQ(PngSize(png), std::make_pair(uint32_t(2 * (maxX - minX + 1)), uint32_t(2 * (maxY - minY + 1))))
                << entry.path();
            ++rendered;
        }
    }
    // Empty map folders would give the loops nothing to check and let the test pass; this count
    // prevents that.
    EXPECT_GE(rendered, 20u);

    const fs::path bad = folder / "bad.map";
    std::ofstream(bad) << R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":9,"maxY":9,"tiles":[1]}],"logicData":{}})";
    EXPECT_EQ(RunGrimvale("render --map '" + bad.string() + "' --out '" + (folder / "bad.png").string() + "'", out, err), 1);
    EXPECT_NE(ReadAll(err).find("1 tile words for a 10 x 10 rectangle"), std::string::npos) << ReadAll(err);
}

// What is not a map file is refused with a message before it is read, and so is a map too large to
// be a level: two cells at opposite corners make a small file but a picture of gigabytes.
TEST_F(MapToolsTest, RenderRefusesWhatIsNotAMapOfALevel) {
    const fs::path huge = folder / "huge.map";
    std::ofstream(huge) << "{}";
    // Growing the file fills it with zero bytes up to 67108865, one byte past 64 MiB, without
    // writing that much text here.
    fs::resize_file(huge, (uintmax_t{64} << 20) + 1);
    const fs::path corners = folder / "corners.map";
    // The corners span -4096 to 4095, which is 4095 + 4096 + 1 = 8192 cells a side, though each
    // layer holds a single word.
    std::ofstream(corners) << R"({"mapName":"m","tilemapGroupData":[)"
                           << R"({"name":"Ground","minX":-4096,"minY":-4096,"maxX":-4096,"maxY":-4096,"tiles":[65537]},)"
                           << R"({"name":"Background","minX":4095,"minY":4095,"maxX":4095,"maxY":4095,"tiles":[65537]}],)"
                           << R"("logicData":{"keyDoorLinks":[],"chestLinks":[]}})";
    const fs::path unknown = folder / "unknown.map";
    // 6553599 is 99 * 65536 + 65535: brush 99 in the high half and 0xFFFF in the low half, as in
    // the ground words the editor saves.
    std::ofstream(unknown) << R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":0,"maxY":0,"tiles":[6553599]}],)"
                           << R"("logicData":{"keyDoorLinks":[],"chestLinks":[]}})";
    struct Case {
        std::string map;
        std::string message;
    };
    // /dev/zero never ends, so it has to be refused for its kind before any attempt to read it
    // whole.
    const std::vector<Case> cases = {
        {folder.path().string(), "is a folder, not a file"},
        {"/dev/zero", "is not a file"},
        {huge.string(), "is too large"},
        {corners.string(), "the map is 8192 x 8192 cells, more than 1024 per side"},
        {unknown.string(), "has brush 99, which the game does not have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const fs::path png = folder / "refused.png";
        EXPECT_EQ(RunGrimvale("render --map '" + c.map + "' --out '" + png.string() + "'", out, err), 1);
        EXPECT_NE(ReadAll(err).find(c.message), std::string::npos) << ReadAll(err);
        EXPECT_NE(ReadAll(err).find(c.map), std::string::npos) << "the message names the file: " << ReadAll(err);
        // All cases share this output name, so a picture left by one would also fail the cases
        // after it.
        EXPECT_FALSE(fs::exists(png));
    }
}

// The maps a player made are checked too: each problem names the map's file.
TEST_F(MapToolsTest, ValidateChecksThePlayersMapsInTheDataFolder) {
    const fs::path data = folder / "data";
    // The folder's name really ends in a backslash, an ordinary character in a file name here; the
    // editor saves its maps in the same folder.
    const fs::path maps = data / "Maps\\";
    fs::create_directories(maps);
    fs::copy_file(kAssets / "maps/sprint/01.map", maps / "good.map");
    auto level = nlohmann::ordered_json::parse(ReadAll(kAssets / "maps/sprint/01.map"));
    // Entrance words have 15 in the low half, as in (15 << 16) | 15, and are emptied the same way
    // as the exits above.
    for (auto& layer : level["tilemapGroupData"])
        for (auto& word : layer["tiles"])
            if ((word.get<uint32_t>() & 0xFFFF) == 15) word = 4294967295u;
    std::ofstream(maps / "no-entrance.map") << level.dump();
    // The entrance is still missing from this second map, yet the total below is 2: the unknown
    // brush is reported in place of the missing entrance, not beside it. The check for empty tiles
    // matters because writing to index 0 of an empty array would add a word that the rectangle has
    // no cell for.
    for (auto& layer : level["tilemapGroupData"])
        if (layer["name"] == "Ground" && !layer["tiles"].empty()) layer["tiles"][0] = (99u << 16) | 0xFFFFu;
    std::ofstream(maps / "unknown-brush.map") << level.dump();

    EXPECT_EQ(RunGrimvale("validate --data-dir '" + data.string() + "'", out, err), 1);
    const std::string problems = ReadAll(err);
    EXPECT_NE(problems.find("no-entrance.map: no entrance"), std::string::npos) << problems;
    EXPECT_NE(problems.find("unknown-brush.map: tilemapGroupData[2] (\"Ground\"): cell"), std::string::npos) << problems;
    EXPECT_NE(problems.find("has brush 99"), std::string::npos) << problems;
    // The intact map must not be named at all, so a fault in one map does not spill over to its
    // neighbours.
    EXPECT_EQ(problems.find("good.map"), std::string::npos) << problems;
    EXPECT_NE(problems.find("2 problems"), std::string::npos) << problems;

    fs::remove(maps / "no-entrance.map");
    fs::remove(maps / "unknown-brush.map");
    // With both damaged maps gone the same command succeeds, which shows that they alone caused
    // the failure; the good map is still counted.
    EXPECT_EQ(RunGrimvale("validate --data-dir '" + data.string() + "'", out, err), 0) << ReadAll(err);
    EXPECT_NE(ReadAll(out).find("1 of the player's"), std::string::npos) << ReadAll(out);
}

}  // namespace
