/*
 * Raises events on the Messenger while a run report is collecting, and checks the JSON line that
 * each one leaves.
 */
#include <gtest/gtest.h>

#include "app/RunReportWiring.h"
#include "engine/Core/Time.h"
#include "engine/Platform/RunReport.h"
#include "game/Common/Boxed.h"
#include "game/Messenger/Messenger.h"

using namespace gv;

TEST(RunReportWiringTest, EventBusRaisesBecomeEventLinesWithTheirArguments) {
    // The first line is expected to carry frame 0, so the clock is reset before anything is
    // raised.
    Time::Reset();
    std::vector<nlohmann::json> lines;
    RunReport::Begin([&](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); });
    ConnectEventBusToRunReport();
    // A local type the wiring cannot know; as an argument it must still appear, as some string, so
    // the later positions do not shift.
    struct Opaque {};
    Messenger::Invoke("OnCoinCollected");
    Messenger::Invoke("OnLevelEnded", {Boxed(int32_t{3}), Boxed(true), Boxed("Core"), Boxed(TimeSpanFromSeconds(1.5)),
                                       Boxed(), Boxed(Opaque{})});
    // The report is still running here, so only the disconnect can keep OnPlayerDied out of the
    // two lines expected below.
    DisconnectEventBusFromRunReport();
    Messenger::Invoke("OnPlayerDied");
    RunReport::Stop();

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"frame", 0}, {"event", "OnCoinCollected"}, {"args", nlohmann::json::array()}}));
    EXPECT_EQ(lines[1]["event"], "OnLevelEnded");
    const nlohmann::json& args = lines[1]["args"];
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0], 3);
    EXPECT_EQ(args[1], true);
    EXPECT_EQ(args[2], "Core");
    EXPECT_DOUBLE_EQ(args[3].get<double>(), 1.5);
    EXPECT_TRUE(args[4].is_null());
    EXPECT_TRUE(args[5].is_string());
}
