// The map side of the tools: `grimvale validate` over the level sets, `grimvale render --map`.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GRIMVALE_SOURCE_ASSETS;

using gv::test::PngSize;
using gv::test::ReadAll;
using gv::test::RunGrimvale;

class MapToolsTest : public ::testing::Test {
protected:
    gv::test::TemporaryFolder folder;
    fs::path out = folder / "out.txt";
    fs::path err = folder / "err.txt";
};

TEST_F(MapToolsTest, ValidatePassesTheShippedSetsAndNamesEveryBrokenMap) {
    ASSERT_EQ(RunGrimvale("validate", out, err), 0) << ReadAll(err);
    EXPECT_NE(ReadAll(out).find("no problems"), std::string::npos) << ReadAll(out);

    // A copy of the assets with one map cut short and another without its exit.
    const fs::path assets = folder / "assets";
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    const fs::path cut = assets / "maps/sprint/02.map";
    std::string text = ReadAll(cut);
    std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() / 2);
    const fs::path noExit = assets / "maps/core/05.map";
    auto map = nlohmann::ordered_json::parse(ReadAll(noExit));
    for (auto& layer : map["tilemapGroupData"])
        for (auto& word : layer["tiles"])
            if ((word.get<uint32_t>() & 0xFFFF) == 16) word = 4294967295u;
    std::ofstream(noExit, std::ios::binary) << map.dump();

    EXPECT_EQ(RunGrimvale("validate --assets '" + assets.string() + "'", out, err), 1);
    const std::string problems = ReadAll(err);
    EXPECT_NE(problems.find("sprint/02.map: "), std::string::npos) << problems;
    EXPECT_NE(problems.find("the map is not a JSON document: the text ends early"), std::string::npos) << problems;
    EXPECT_NE(problems.find("core/05.map: no exit"), std::string::npos) << problems;
    EXPECT_NE(problems.find("2 problems"), std::string::npos) << problems;
}

// A link that names a cell without its tile, and a catalogue text missing from one table, are
// refused with the file and the field they sit in.
TEST_F(MapToolsTest, ValidateNamesBrokenLinksAndMissingCatalogueTexts) {
    const fs::path assets = folder / "assets";
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    const fs::path linked = assets / "maps/core/01.map";
    auto map = nlohmann::ordered_json::parse(ReadAll(linked));
    map["logicData"]["keyDoorLinks"][0]["keyPosition"] = {{"x", 0}, {"y", 0}};
    map["logicData"]["chestLinks"] = nlohmann::ordered_json::array({{{"chestPosition", {{"x", 1}, {"y", 1}}}, {"chestId", 9}}});
    std::ofstream(linked, std::ios::binary) << map.dump();
    const fs::path russian = assets / "Localization/Russian.json";
    std::string table = ReadAll(russian);
    const std::string relicKey = R"({"key": "glass_eye", )";
    ASSERT_NE(table.find(relicKey), std::string::npos);
    table.replace(table.find(relicKey), relicKey.size(), R"({"key": "glass_eyes", )");
    std::ofstream(russian, std::ios::binary) << table;

    EXPECT_EQ(RunGrimvale("validate --assets '" + assets.string() + "'", out, err), 1);
    const std::string problems = ReadAll(err);
    EXPECT_NE(problems.find("core/01.map: logicData.keyDoorLinks[0].keyPosition: no key at the linked cell (0, 0)"),
              std::string::npos) << problems;
    EXPECT_NE(problems.find("core/01.map: logicData.chestLinks[0].chestPosition: no chest at the linked cell (1, 1)"),
              std::string::npos) << problems;
    EXPECT_NE(problems.find("Russian.json: key relic.glass_eye is missing (named by "), std::string::npos) << problems;
    EXPECT_NE(problems.find("m_relicViewData.relics[7].name"), std::string::npos) << problems;
}

TEST_F(MapToolsTest, EveryLevelRendersAtOneColourPerCell) {
    size_t rendered = 0;
    for (const char* set : {"sprint", "core"}) {
        for (const auto& entry : fs::directory_iterator(kAssets / "maps" / set)) {
            const fs::path png = folder / (std::string(set) + "-" + entry.path().stem().string() + ".png");
            ASSERT_EQ(RunGrimvale("render --map '" + entry.path().string() + "' --out '" + png.string() + "' --cell-pixels 2", out, err), 0)
                << entry.path() << ": " << ReadAll(err);
            // The picture spans the union of the layers' rectangles.
            const auto map = nlohmann::json::parse(ReadAll(entry.path()));
            int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
            for (const auto& layer : map["tilemapGroupData"]) {
                if (layer["maxX"] < layer["minX"]) continue;
                minX = std::min(minX, layer["minX"].get<int64_t>());
                maxX = std::max(maxX, layer["maxX"].get<int64_t>());
                minY = std::min(minY, layer["minY"].get<int64_t>());
                maxY = std::max(maxY, layer["maxY"].get<int64_t>());
            }
            EXPECT_EQ(PngSize(png), std::make_pair(uint32_t(2 * (maxX - minX + 1)), uint32_t(2 * (maxY - minY + 1))))
                << entry.path();
            ++rendered;
        }
    }
    EXPECT_GE(rendered, 20u);

    const fs::path bad = folder / "bad.map";
    std::ofstream(bad) << R"({"mapName":"m","tilemapGroupData":[{"name":"Ground","minX":0,"minY":0,"maxX":9,"maxY":9,"tiles":[1]}],"logicData":{}})";
    EXPECT_EQ(RunGrimvale("render --map '" + bad.string() + "' --out '" + (folder / "bad.png").string() + "'", out, err), 1);
    EXPECT_NE(ReadAll(err).find("1 tile words for a 10 x 10 rectangle"), std::string::npos) << ReadAll(err);
}

}  // namespace
