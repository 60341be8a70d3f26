// `grimvale bot`: it plays a level through the real game, its script replays to the exit through the
// play command, it says where it got stuck when it cannot finish, and every hand-made level carries
// a script the bot played that still reaches the exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

using gv::test::ReadAll;
using gv::test::RunGrimvale;

const fs::path kAssets = GRIMVALE_SOURCE_ASSETS;
const fs::path kBotData = fs::path(GRIMVALE_TEST_DATA_DIR) / "bot";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

nlohmann::json LastJsonLine(const std::string& text) {
    std::istringstream lines(text);
    nlohmann::json last;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) last = nlohmann::json::parse(line, nullptr, false);
    }
    return last;
}

class BotTest : public ::testing::Test {
protected:
    // Maps are played from the data folder, as test play plays a user map.
    std::string MapTarget(const fs::path& map) {
        const fs::path copy = folder / "replay-data" / "Maps\\" / map.filename();
        fs::create_directories(copy.parent_path());
        fs::copy_file(map, copy, fs::copy_options::overwrite_existing);
        return "--scene Game --mail " + Quoted("MapPath=Maps\\/" + map.filename().string());
    }

    // The frame of the first OnLevelEnded of a headless replay, -1 when the level did not end.
    int64_t ReplayEndFrame(const std::string& target, const fs::path& script, int64_t frames) {
        const fs::path report = folder / "replay.jsonl";
        const std::string arguments = "--data-dir " + Quoted(folder / "replay-data") + " --headless " + target +
                                      " --input " + Quoted(script) + " --frames " + std::to_string(frames);
        if (RunGrimvale(arguments, report, err) != 0) return -1;
        std::istringstream lines(ReadAll(report));
        for (std::string line; std::getline(lines, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("event", "") == "OnLevelEnded") return entry["frame"].get<int64_t>();
        }
        return -1;
    }

    nlohmann::json Bot(const std::string& arguments) {
        EXPECT_EQ(RunGrimvale("bot " + arguments, out, err), 0) << ReadAll(err);
        return LastJsonLine(ReadAll(out));
    }

    gv::test::TemporaryFolder folder;
    fs::path out = folder / "out.txt";
    fs::path err = folder / "err.txt";
};

TEST_F(BotTest, FinishesAMapWithAStepAGapAndAHighLedgeAndItsScriptReplaysToTheExit) {
    const fs::path map = kBotData / "climb.map";
    const fs::path script = folder / "climb.input";
    const nlohmann::json report = Bot("--map " + Quoted(map) + " --out " + Quoted(script));
    ASSERT_TRUE(report.is_object()) << ReadAll(out);
    EXPECT_TRUE(report["finished"].get<bool>()) << report.dump();
    EXPECT_EQ(report["deaths"], 0);
    EXPECT_TRUE(report["stuck"].is_null());
    EXPECT_NE(report.value("replay", "").find("--input"), std::string::npos);

    // Only what a player's thumbs do: the stick and the jump button.
    std::istringstream lines(ReadAll(script));
    int events = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string frame, kind, name;
        fields >> frame >> kind >> name;
        EXPECT_TRUE((kind == "axis" && name == "Horizontal") || ((kind == "down" || kind == "up") && name == "Jump")) << line;
        ++events;
    }
    EXPECT_GT(events, 3);

    const int64_t frames = report["frames"].get<int64_t>();
    EXPECT_EQ(ReplayEndFrame(MapTarget(map), script, frames + 30), frames) << ReadAll(err);
}

// The door to the exit is locked and its key lies behind the entrance: the bot turns away from the
// exit for the key first, then goes through the door.
TEST_F(BotTest, FetchesTheKeyOfALockedDoorOnTheWayAndThenPassesTheDoor) {
    const fs::path map = kBotData / "key-door.map";
    const fs::path script = folder / "key-door.input";
    const nlohmann::json report = Bot("--map " + Quoted(map) + " --out " + Quoted(script) + " --budget 40000");
    ASSERT_TRUE(report.is_object()) << ReadAll(out);
    ASSERT_TRUE(report["finished"].get<bool>()) << report.dump();
    std::istringstream lines(ReadAll(script));
    std::string firstMove;
    for (std::string line; firstMove.empty() && std::getline(lines, line);) {
        if (line.find(" axis Horizontal ") != std::string::npos) firstMove = line.substr(line.rfind(' ') + 1);
    }
    EXPECT_EQ(firstMove, "-1") << "first away from the exit, to the key";
    const int64_t frames = report["frames"].get<int64_t>();
    EXPECT_EQ(ReplayEndFrame(MapTarget(map), script, frames + 30), frames) << ReadAll(err);
}

TEST_F(BotTest, SaysWhereItGotStuckWhenTheExitIsOutOfReachAndSaysItTheSameEveryTime) {
    const std::string arguments = "--map " + Quoted(kBotData / "floating-exit.map") + " --budget 40000";
    nlohmann::json first = Bot(arguments);
    nlohmann::json second = Bot(arguments);
    ASSERT_TRUE(first.is_object()) << ReadAll(out);
    EXPECT_FALSE(first["finished"].get<bool>());
    ASSERT_TRUE(first["stuck"].is_object()) << first.dump();
    EXPECT_GT(first["stuck"]["distance"].get<int>(), 0);
    EXPECT_NE(first["stuck"]["cause"].get<std::string>().find("budget"), std::string::npos) << first.dump();
    // Under the platform is as near as anyone gets; the run ends far below it.
    EXPECT_LT(first["stuck"]["y"].get<double>(), 10.0) << first.dump();
    first.erase("seconds");
    second.erase("seconds");
    EXPECT_EQ(first, second);
}

TEST_F(BotTest, RefusesBadArgumentsWithStatusTwo) {
    const std::string map = Quoted(kBotData / "climb.map");
    for (const std::string& arguments : {std::string("bot"), "bot --level 1 --map " + map, std::string("bot --seed 3"),
                                        std::string("bot --survey 5..2"), std::string("bot --survey 1-4"),
                                        std::string("bot --map /no/such.map"), std::string("bot --level 1 --jobs 2"),
                                        std::string("bot --maps /no/such/folder"), std::string("bot --level -1"),
                                        std::string("bot --level 2147483647"), std::string("bot --survey 0..2147483647")}) {
        EXPECT_EQ(RunGrimvale(arguments, out, err), 2) << arguments;
        EXPECT_FALSE(ReadAll(err).empty()) << arguments;
    }
}

TEST_F(BotTest, MapsPrintsOneRowPerMapAndKeepsTheScripts) {
    const fs::path maps = folder / "maps";
    fs::create_directories(maps);
    fs::copy_file(kBotData / "climb.map", maps / "climb.map");
    fs::copy_file(kBotData / "floating-exit.map", maps / "floating-exit.map");
    ASSERT_EQ(RunGrimvale("bot --maps " + Quoted(maps) + " --out " + Quoted(folder / "scripts") + " --budget 40000 --jobs 2",
                          out, err), 0) << ReadAll(err);
    const std::string table = ReadAll(out);
    EXPECT_NE(table.find("\nclimb "), std::string::npos) << table;
    EXPECT_NE(table.find("\nfloating-exit "), std::string::npos) << table;
    EXPECT_NE(table.find("finished 1 of 2 (50.0%)"), std::string::npos) << table;
    EXPECT_TRUE(fs::exists(folder / "scripts" / "climb.input"));
    // A level not finished keeps the run to where the bot got stuck, under another name.
    EXPECT_FALSE(fs::exists(folder / "scripts" / "floating-exit.input"));
    EXPECT_TRUE(fs::exists(folder / "scripts" / "floating-exit.stuck.input"));
}

// The scripts the bot played on the hand-made levels (tools/bot-maps.sh plays them again).
TEST_F(BotTest, EveryHandMadeLevelHasABotScriptThatReachesTheExit) {
    size_t checked = 0;
    for (const char* set : {"sprint", "core"}) {
        for (const auto& entry : fs::directory_iterator(kAssets / "maps" / set)) {
            if (entry.path().extension() != ".map") continue;
            const fs::path script = kBotData / "maps" / set / (entry.path().stem().string() + ".input");
            ASSERT_TRUE(fs::exists(script)) << "no bot script for " << entry.path() << ": run tools/bot-maps.sh";
            const std::string target = MapTarget(entry.path());
            // A script ends two frames after the exit.
            std::istringstream lines(ReadAll(script));
            int64_t last = 0;
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line[0] != '#') last = std::stoll(line);
            }
            EXPECT_GE(ReplayEndFrame(target, script, last + 600), 0) << script << " no longer reaches the exit of "
                                                                    << entry.path() << ": run tools/bot-maps.sh";
            ++checked;
        }
    }
    EXPECT_GE(checked, 20u);
}

}  // namespace
