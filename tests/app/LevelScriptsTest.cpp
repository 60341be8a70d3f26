// Every hand-made level can be finished: each has an input script in tests/data/level-scripts
// (SET-NN.txt) that plays it through the real game, headless, from its entrance to its exit. The
// scripts are content checks: a level edited out of reach of its script fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GRIMVALE_SOURCE_ASSETS;
const fs::path kScripts = fs::path(GRIMVALE_TEST_DATA_DIR) / "level-scripts";
// A minute of play: no level asks for more.
constexpr int kFrames = 3600;

using gv::test::ReadAll;
using gv::test::RunGrimvale;

struct LevelRun {
    std::vector<nlohmann::json> lines;
    int status = -1;
    int Count(const std::string& event) const {
        int count = 0;
        for (const auto& line : lines) count += line.value("event", "") == event;
        return count;
    }
    // Events up to the first end of the level (after it the next level starts).
    int CountBeforeTheEnd(const std::string& event) const {
        int count = 0;
        for (const auto& line : lines) {
            if (line.value("event", "") == "OnLevelEnded") break;
            count += line.value("event", "") == event;
        }
        return count;
    }
};

// The map as a file of the data folder, played in the level scene with the script.
LevelRun Play(const gv::test::TemporaryFolder& folder, const fs::path& map, const fs::path& script) {
    fs::copy_file(map, folder / "level.map", fs::copy_options::overwrite_existing);
    const fs::path out = folder / "out.txt";
    const fs::path err = folder / "err.txt";
    LevelRun run;
    run.status = RunGrimvale("--headless --data-dir '" + folder.path().string() +
                                 "' --scene Game --mail MapPath=level.map --frames " + std::to_string(kFrames) +
                                 " --input '" + script.string() + "'",
                             out, err);
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '{') run.lines.push_back(nlohmann::json::parse(line));
    }
    return run;
}

int CoinsOf(const fs::path& map) {
    int coins = 0;
    const nlohmann::json document = nlohmann::json::parse(ReadAll(map));
    for (const auto& layer : document["tilemapGroupData"])
        for (const auto& word : layer["tiles"]) coins += word.get<uint32_t>() == ((13u << 16) | 13u);
    return coins;
}

// "sprint-01", "core-20", ...: every map of both sets, by its script's name.
std::vector<std::string> AllLevels() {
    std::vector<std::string> levels;
    for (const char* set : {"sprint", "core"}) {
        for (const auto& entry : fs::directory_iterator(kAssets / "maps" / set))
            levels.push_back(std::string(set) + "-" + entry.path().stem().string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

class LevelScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelScriptTest, TheLevelsScriptReachesItsExit) {
    const std::string name = GetParam();
    const std::string set = name.substr(0, name.find('-'));
    const fs::path script = kScripts / (name + ".txt");
    ASSERT_TRUE(fs::exists(script)) << name << " has no script in " << kScripts;
    gv::test::TemporaryFolder folder;
    const LevelRun run = Play(folder, kAssets / "maps" / set / (name.substr(set.size() + 1) + ".map"), script);
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_GE(run.Count("OnLevelEnded"), 1) << name << ": the script did not reach the exit";
}

INSTANTIATE_TEST_SUITE_P(HandMadeLevels, LevelScriptTest, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The first level's run passes every coin: one event per coin, and the saved coins grow by as many
// when the level ends.
TEST(LevelScriptsTest, TheFirstSprintRunCollectsEveryCoinItPassesIntoTheSave) {
    gv::test::TemporaryFolder folder;
    const fs::path map = kAssets / "maps/sprint/01.map";
    const int coins = CoinsOf(map);
    ASSERT_GT(coins, 0);
    const LevelRun run = Play(folder, map, kScripts / "sprint-01.txt");
    ASSERT_GE(run.Count("OnLevelEnded"), 1);
    EXPECT_EQ(run.CountBeforeTheEnd("OnCoinCollected"), coins);
    const int startingCoins = nlohmann::json::parse(ReadAll(kAssets / "progress/template.json"))["main"]["coins"].get<int>();
    const auto save = nlohmann::json::parse(ReadAll(folder / "GVdata.bin"));
    EXPECT_EQ(save["main"]["coins"].get<int>(), startingCoins + coins);
}

}  // namespace
