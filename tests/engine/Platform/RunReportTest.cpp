/*
 * Feeds scene changes, events, log messages, analytics and the player probe into a run and
 * collects what comes out. The sink parses each line back into JSON, so lines are compared by
 * value and one that is not valid JSON throws. The report, the clock, the log and the probe are
 * process-wide, so the fixture starts a run before each test and undoes it afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fstream>

#include "engine/Core/Log.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Core/Time.h"
#include "engine/Platform/RunReport.h"
#include "engine/Platform/TemporaryFolder.h"

using namespace gv;

namespace {

class RunReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame number in each line comes from this clock, so it has to restart at 0 for the
        // expected lines to hold.
        Time::Reset();
        // Quiet mode does not keep messages from the report: the tests still receive their
        // warnings and errors as lines.
        Log::SetQuiet(true);
        RunReport::Begin([this](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so the run must end before the fixture is
        // destroyed.
        RunReport::Stop();
        RunReport::SetPlayerProbe(nullptr);
        Log::SetQuiet(false);
    }
    std::vector<nlohmann::json> lines;
};

}  // namespace

TEST_F(RunReportTest, LinesComeInOrderWithTheirFrameAndTheEndLineNamesSceneAndPlayer) {
    RunReport::ReportScene("Menu");
    Time::EndFrame();
    Time::EndFrame();
    RunReport::ReportEvent("OnCoinCollected");
    // An info message adds no line, which is why five lines are expected and not six.
    Log::Info("GameStart::not reported");
    Log::Warning("Messenger::warned");
    RunReport::ReportAnalytics("level_end", {{"level", 3}});
    RunReport::SetPlayerProbe([] { return nlohmann::json{{"x", 1.5}, {"y", -2}, {"state", "Idle"}}; });
    RunReport::ReportEnd();

    const std::vector<nlohmann::json> expected = {
        {{"frame", 0}, {"scene", "Menu"}},
        {{"frame", 2}, {"event", "OnCoinCollected"}, {"args", nlohmann::json::array()}},
        {{"frame", 2}, {"log", "warning"}, {"text", "Messenger::warned"}},
        {{"frame", 2}, {"analytics", "level_end"}, {"params", {{"level", 3}}}},
        {{"frame", 2}, {"end", true}, {"scene", "Menu"}, {"player", {{"x", 1.5}, {"y", -2}, {"state", "Idle"}}}},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(RunReportTest, FailingPlayerProbeStillEndsTheReport) {
    RunReport::SetPlayerProbe([]() -> std::optional<nlohmann::json> { throw std::runtime_error("no player"); });
    RunReport::ReportEnd();
    // The exception turns into an error line, and the end line still follows with a null player.
    // Its scene is null because none was reported in this run.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["log"], "error");
    EXPECT_EQ(lines[1], (nlohmann::json{{"frame", 0}, {"end", true}, {"scene", nullptr}, {"player", nullptr}}));
}

TEST_F(RunReportTest, NothingIsWrittenOutsideARunAndBrokenTextStaysValidJson) {
    RunReport::Stop();
    RunReport::ReportEvent("OnPlayerDied");
    Log::Error("Player::not reported");
    EXPECT_TRUE(lines.empty());
    RunReport::Begin([this](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); });
    // The byte 0xFF never occurs in valid UTF-8. How it is replaced is left open; the line only
    // has to parse.
    Log::Error("Map::bad byte \xff here");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["log"], "error");
}

TEST_F(RunReportTest, EveryActiveSceneChangeIsReportedAndNamesTheEndLine) {
    test::TemporaryFolder assets;
    std::filesystem::create_directories(assets / "scenes");
    for (const char* name : {"Menu", "Generator"}) {
        std::ofstream(assets / "scenes" / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "version": 1, "objects": []})";
    }
    const std::filesystem::path oldRoot = Resources::Root();
    Resources::SetRoot(assets.path());
    {
        World world;
        // Following starts before the first load, or the change to Menu would go unreported.
        RunReport::FollowScenes(world.scenes());
        ASSERT_TRUE(world.scenes().LoadSceneNow("Menu"));
        // This load waits for the end of the frame, so Frame has to run before the end line can
        // name Generator.
        world.scenes().LoadScene("Generator");
        world.Frame(0.02f);
        RunReport::ReportEnd();
    }
    Resources::SetRoot(oldRoot);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"frame", 0}, {"scene", "Menu"}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"frame", 0}, {"scene", "Generator"}})) << "loaded at the end of frame 0";
    EXPECT_EQ(lines[2]["scene"], "Generator");
}
