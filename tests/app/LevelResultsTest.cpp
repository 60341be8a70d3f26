// The results screen after a level, played by taps as a player does: the first Sprint level's coins
// reach the results and the save, continue and home lead on as the screen promises, and the read-outs
// show what the level sent.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Support/GrimvaleProcess.h"
#include "Support/HeadlessRun.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GRIMVALE_SOURCE_ASSETS;
const fs::path kScripts = fs::path(GRIMVALE_TEST_DATA_DIR) / "level-scripts";
// The frames after the level's end by which the results panel has counted its coins up.
constexpr int kResultsShown = 170;


class LevelResultsTest : public testing::Test {
protected:
    gv::test::HeadlessRun Play(const std::string& script, int frames, const std::string& extra) {
        return gv::test::PlayHeadless(folder.path(), script, frames, extra);
    }
    nlohmann::json Save() const { return nlohmann::json::parse(gv::test::ReadAll(folder / "data" / "GVdata.bin")); }
    int SavedCoins() const { return Save()["main"]["coins"].get<int>(); }

    gv::test::TemporaryFolder folder;
};

int StartingCoins() {
    return nlohmann::json::parse(gv::test::ReadAll(kAssets / "progress/template.json"))["main"]["coins"].get<int>();
}

// Sprint 01 played through by its script, then the results screen by taps: its coin read-out shows
// the coins the run picked up, which the save holds; continue plays Sprint 02, home goes to the menu.
TEST_F(LevelResultsTest, SprintOnesCoinsReachTheResultsAndTheSaveAndTheButtonsLeadOn) {
    const std::string level = gv::test::ReadAll(kScripts / "sprint-01.txt");
    const std::string start = "--scene Game --mail MapAsset=maps/sprint/01.map";
    const gv::test::HeadlessRun first = Play(level, 3600, start);
    ASSERT_EQ(first.status, 0);
    const int end = first.FrameOf("OnLevelEnded");
    ASSERT_GT(end, 0) << "the script did not reach the exit";
    const int coins = first.Count("OnCoinCollected");
    ASSERT_GT(coins, 0);

    struct Case {
        const char* button;
        std::vector<std::string> scenes;
    };
    for (const Case& c : {Case{"Continue", {"Game", "PostLevel", "SceneLoader", "Game"}},
                          Case{"Menu", {"Game", "PostLevel", "SceneLoader", "Menu"}}}) {
        fs::remove_all(folder / "data");
        const int shown = end + kResultsShown;
        const gv::test::HeadlessRun run = Play(level + std::to_string(shown) + " ui\n" + std::to_string(shown + 1) + " tap " + c.button +
                                 "\n",
                             shown + 300, start);
        ASSERT_EQ(run.status, 0) << c.button;
        EXPECT_EQ(run.Scenes(), c.scenes) << c.button;
        EXPECT_EQ(run.Shown("Coins"), std::to_string(coins)) << "the results count the coins of the run";
        EXPECT_EQ(SavedCoins(), StartingCoins() + coins) << c.button;
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
        if (std::string(c.button) == "Continue") {
            const nlohmann::json* next = nullptr;
            for (const nlohmann::json& line : run.lines) {
                if (line.value("analytics", "") == "level_start") next = &line;  // the last one
            }
            ASSERT_NE(next, nullptr);
            EXPECT_EQ((*next)["params"], (nlohmann::json{{"type", "Sprint"}, {"id", "2"}})) << "Sprint 02 follows";
        }
    }
}

// The read-outs and the way on, from what the level sent: the results screen started with its
// packages from the command line, looked at, and continued.
TEST_F(LevelResultsTest, TheReadoutsShowTheResultsAndContinueFollowsTheKindOfLevel) {
    struct Case {
        std::string mail;
        std::string nextScene;
    };
    const std::string results =
        "--mail Coins=7 --mail Modules=2 --mail Deaths=3 --mail Enemies=4 --mail Time=657000000 ";
    for (const Case& c : {Case{results, "Game"}, Case{results + "--mail End=true", "Menu"},
                          Case{results + "--mail isGenerator=true --mail LevelNumber=5", "Generator"}}) {
        fs::remove_all(folder / "data");
        const gv::test::HeadlessRun run = Play("160 ui\n161 tap Continue\n", 420, "--scene PostLevel " + c.mail);
        ASSERT_EQ(run.status, 0) << c.mail;
        EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"PostLevel", "SceneLoader", c.nextScene})) << c.mail;
        EXPECT_EQ(run.Shown("Coins"), "7");
        EXPECT_EQ(run.Shown("Deaths"), "3");
        EXPECT_EQ(run.Shown("Enemies"), "4");
        EXPECT_EQ(run.Shown("Time"), "00:01:05") << "whole seconds of 1 min 5.7 s";
        EXPECT_TRUE(run.ShowsElement("Module 1"));
        EXPECT_TRUE(run.ShowsElement("Module 2"));
        EXPECT_FALSE(run.ShowsElement("Module 3")) << "two modules, two icons";
        if (c.nextScene == "Generator") {
            const nlohmann::json* start = run.Analytics("gerator_start");
            ASSERT_NE(start, nullptr) << "the series goes on with the level it was sent";
            EXPECT_EQ((*start)["params"]["id"], 5);
        }
    }
}

// The tutorial level played through: its coins reach the save, the level after the current one is
// unlocked while the current one stays, and the menu follows through the loading scene.
TEST_F(LevelResultsTest, TheTutorialsEndSavesItsCoinsUnlocksTheNextLevelAndReturnsToTheMenu) {
    const gv::test::HeadlessRun run = Play(gv::test::ReadAll(kScripts / "sprint-01.txt"), 400, "--scene Tutorial");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.Count("OnLevelEnded"), 1) << "the script did not reach the tutorial's exit";
    EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"Tutorial", "SceneLoader", "Menu"}));
    const nlohmann::json save = Save();
    EXPECT_EQ(save["main"]["coins"].get<int>(), StartingCoins() + run.Count("OnCoinCollected"));
    EXPECT_EQ(save["main"]["sprint_unlocked_levels"].size(), 2u);
    EXPECT_EQ(save["current_sprint_level_id"], 1) << "the current level is not changed";
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

// A level opens with a notice of its number: a hand-made level's place in its set, a generated
// level's number counted from 1.
TEST_F(LevelResultsTest, ALevelOpensWithANoticeOfItsNumber) {
    for (const auto& [start, notice] : {std::pair{"--scene Game --mail MapAsset=maps/sprint/03.map", "Level 3"},
                                        std::pair{"--level 4", "Level 5"}}) {
        fs::remove_all(folder / "data");
        const gv::test::HeadlessRun run = Play("20 ui\n", 25, start);
        ASSERT_EQ(run.status, 0) << start;
        bool shown = false;
        for (const nlohmann::json& line : run.lines) {
            if (!line.contains("ui")) continue;
            for (const nlohmann::json& element : line["ui"]) shown |= element["text"] == notice;
        }
        EXPECT_TRUE(shown) << start << " shows no \"" << notice << "\"";
    }
}

}  // namespace
