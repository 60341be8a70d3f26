// The game around the levels, played as a new player does: through the loading scene into the menu,
// its first-start question, the level list, a level and its pause dialog, the settings; by taps on
// what the screen shows (the script's `tap` lines) and the keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Support/GrimvaleProcess.h"
#include "Support/HeadlessRun.h"
#include "engine/Platform/TemporaryFolder.h"

namespace {


class MenuFlowTest : public testing::Test {
protected:
    gv::test::HeadlessRun Play(const std::string& script, int frames, const std::string& extra = "") {
        return gv::test::PlayHeadless(folder.path(), script, frames, extra);
    }
    nlohmann::json Save() const { return nlohmann::json::parse(gv::test::ReadAll(folder / "data" / "GVdata.bin")); }

    gv::test::TemporaryFolder folder;
};

// The first-start script: look at the menu, answer the question, look again.
std::string FirstStart(const std::string& answer) { return "40 ui\n41 tap " + answer + "\n80 ui\n"; }

TEST_F(MenuFlowTest, AFreshStartAsksTheFirstStartQuestionOnceAndTheAnswerSetsBlood) {
    for (const auto& [answer, blood] : {std::pair{"Yes", true}, std::pair{"No", false}}) {
        SCOPED_TRACE(answer);
        std::filesystem::remove_all(folder / "data");
        gv::test::HeadlessRun first = Play(FirstStart(answer), 100);
        ASSERT_EQ(first.status, 0) << gv::test::ReadAll(folder / "err.txt");
        EXPECT_EQ(first.Scenes(), (std::vector<std::string>{"SceneLoader", "Menu"}));
        EXPECT_TRUE(first.Showed("Show blood effects?"));
        EXPECT_TRUE(first.Errors().empty()) << first.Errors().front();
        const nlohmann::json save = Save();
        EXPECT_TRUE(save["initiated"].get<bool>());
        EXPECT_EQ(save["settings"]["enable_blood"].get<bool>(), blood);

        gv::test::HeadlessRun next = Play(FirstStart(answer), 100);
        EXPECT_FALSE(next.Showed("Show blood effects?")) << "asked once per progress";
        EXPECT_NE(next.lines.back().dump().find("\"Menu\""), std::string::npos);
    }
}

// Levels -> the Core tab -> its first level -> pause with Esc -> back to the menu, by taps only.
constexpr const char* kCoreOneAndBack =
    "30 tap Yes\n"
    "50 tap Levels\n"
    "75 tap Core\n"
    "95 tap Level 1\n";

TEST_F(MenuFlowTest, TapsLeadFromTheMenuIntoCoreOneAndThePauseDialogBackToTheMenu) {
    gv::test::HeadlessRun run = Play(std::string(kCoreOneAndBack) +
                       "270 key down Escape\n"
                       "271 key up Escape\n"
                       "290 ui\n"
                       "300 tap Menu\n",
                   400);
    ASSERT_EQ(run.status, 0) << gv::test::ReadAll(folder / "err.txt");
    EXPECT_EQ(run.Scenes(), (std::vector<std::string>{"SceneLoader", "Menu", "SceneLoader", "Game", "SceneLoader", "Menu"}));
    const nlohmann::json* start = run.Analytics("level_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["params"], (nlohmann::json{{"type", "Core"}, {"id", "1"}})) << "the level tapped is the one played";
    EXPECT_TRUE(run.Showed("Paused"));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    EXPECT_EQ(Save()["current_level_type"], 1) << "the Core set stays selected";
}

TEST_F(MenuFlowTest, TheLevelTappedInTheListStandsTheCharacterAtCoreOnesEntrance) {
    // Where the character stands after landing when Core 01 is started directly.
    gv::test::HeadlessRun direct = Play("", 120, "--scene Game --mail MapAsset=maps/core/01.map");
    ASSERT_EQ(direct.status, 0);
    const nlohmann::json expected = direct.lines.back()["player"];
    ASSERT_TRUE(expected.is_object()) << direct.lines.back().dump();
    const nlohmann::json* start = direct.Analytics("level_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["params"]["type"], "Core") << "a map given by path is credited to its level";

    std::filesystem::remove_all(folder / "data");
    gv::test::HeadlessRun tapped = Play(kCoreOneAndBack, 114 + 120);  // "Game" becomes the scene at frame 114
    ASSERT_EQ(tapped.lines.back()["scene"], "Game");
    const nlohmann::json& player = tapped.lines.back()["player"];
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["state"], "Standing");
    EXPECT_NEAR(player["x"].get<double>(), expected["x"].get<double>(), 0.05);
    EXPECT_NEAR(player["y"].get<double>(), expected["y"].get<double>(), 0.05);
}

TEST_F(MenuFlowTest, TheMusicSliderDraggedToNothingSavesNoMusic) {
    // The music slider spans x 850..1550 at y 220 of the settings dialog.
    gv::test::HeadlessRun run = Play(
        "30 tap Yes\n"
        "50 tap Settings\n"
        "80 touch down 1 1200 220\n"
        "81 touch move 1 1000 220\n"
        "82 touch move 1 600 220\n"
        "83 touch up 1 600 220\n"
        "90 ui\n"
        "100 tap Back\n",
        140);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(Save()["settings"]["music"].get<double>(), 0.0);
    bool sliderAtZero = false;
    for (const nlohmann::json& line : run.lines) {
        if (!line.contains("ui")) continue;
        for (const nlohmann::json& e : line["ui"]) sliderAtZero |= e["name"] == "Music" && e["value"] == 0.0;
    }
    EXPECT_TRUE(sliderAtZero);
}

TEST_F(MenuFlowTest, TheSameScriptedRunGivesTheSameReportEveryTime) {
    const std::string script = std::string(kCoreOneAndBack) + "200 ui\n";
    std::string first;
    for (int i = 0; i < 20; ++i) {
        std::filesystem::remove_all(folder / "data");
        gv::test::HeadlessRun run = Play(script, 220);
        ASSERT_EQ(run.status, 0);
        if (i == 0) {
            first = run.report;
            ASSERT_NE(first.find("\"menu_load\""), std::string::npos) << "the menu's first event is in the report";
        } else {
            ASSERT_EQ(run.report, first) << "run " << i + 1 << " differs";
        }
    }
}

}  // namespace
