/*
 * Checks how analytics events travel from the caller to a JSON-lines file, and what holds them
 * back. A dependency check on a worker thread decides whether the service becomes ready; until
 * then events wait in order, while the run report receives them at once. The fixture can hold that
 * check on a promise, so a test decides when readiness arrives, or lets the start-up wait give up
 * first. The order is fixed: install the check, initiate, release, join, then run a frame so that
 * waiting events are written.
 */
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Platform/MainThreadQueue.h"
#include "engine/Platform/RunReport.h"
#include "game/Common/GVDebug.h"
#include "game/Services/Analytics/AnalyticsEvents.h"
#include "game/Services/Analytics/AnalyticsStartupWait.h"
#include "game/Services/Analytics/MetricsService.h"
#include "game/Services/ServicesFixture.h"
#include "game/Support/LogCapture.h"

namespace {

class MyAnalyticsTest : public ServicesFixture {
protected:
    void TearDown() override {
        if (!m_released) m_release.set_value();  // a failed test must not leave the worker waiting
        // The report callbacks write to vectors local to a test, so reporting is stopped here and
        // not carried into the next test.
        gv::RunReport::Stop();
        ServicesFixture::TearDown();
    }
    // Analytics whose dependency check waits until the test lets it finish.
    void InitiateHeldBack(DependencyStatus answer = DependencyStatus::Available) {
        std::shared_future<void> released = m_release.get_future().share();
        MyAnalytics::SetDependencyCheck([released, answer, this](const std::filesystem::path&) {
            // Written on the worker; the test reads it only after ReleaseCheck has joined the
            // check, so the two threads do not touch it at the same time.
            m_checkThread = std::this_thread::get_id();
            released.wait();
            return answer;
        });
        MyAnalytics::Initiate();
    }
    // The promise is fulfilled before the join; the other way round the join would wait for a
    // check that is itself waiting for the promise. The flag keeps TearDown from fulfilling the
    // promise a second time, which would throw.
    void ReleaseCheck() {
        m_released = true;
        m_release.set_value();
        MyAnalytics::Instance()->JoinDependencyCheck();
    }
    std::vector<nlohmann::json> Events() { return JsonLines(m_folder / AnalyticsApp::kEventsFileName); }
    std::vector<nlohmann::json> CrashLines() { return JsonLines(m_folder / AnalyticsApp::kCrashReportFileName); }

    std::promise<void> m_release;
    bool m_released = false;
    std::thread::id m_checkThread;
};

TEST_F(MyAnalyticsTest, EventsAreWrittenAsJsonLinesAndReported) {
    std::vector<nlohmann::json> report;
    gv::RunReport::Begin([&report](std::string_view line) { report.push_back(nlohmann::json::parse(line)); });
    MyAnalytics::Initiate();
    MyAnalytics::Instance()->JoinDependencyCheck();
    ASSERT_TRUE(MyAnalytics::IsReady());

    using E = AnalyticsEvents;
    MyAnalytics::LogEvent(E::EVENT_MENU_LOAD);
    // Parameters given as a list are written in their text form, so the integer 4 becomes "4" and
    // 2.5 becomes "2.5". The overload for a single parameter keeps the type: the 12 in the next
    // event stays a JSON number.
    MyAnalytics::LogEvent(E::EVENT_LEVEL_END, {MyParameter(E::PARAMETER_TYPE, "Sprint"), MyParameter(E::PARAMETER_ID, 4),
                                               MyParameter(E::PARAMETER_DEATHS, int64_t{3}),
                                               MyParameter(E::PARAMETER_COINS, 120), MyParameter(E::PARAMETER_ENEMIES, 7),
                                               MyParameter(E::PARAMETER_MODULES, 2.5)});
    MyAnalytics::LogEvent(E::EVENT_GENERATOR_START, E::PARAMETER_ID, 12);
    MyAnalytics::LogEvent(E::EVENT_ADS_REWARDED_SHOW, E::PARAMETER_PLACEMENT, "Chest");

    const std::vector<nlohmann::json> expected = {
        {{"event", "menu_load"}, {"params", nlohmann::json::object()}},
        {{"event", "level_end"},
         {"params",
          {{"type", "Sprint"}, {"id", "4"}, {"deaths", "3"}, {"coins", "120"}, {"enemies", "7"}, {"modules", "2.5"}}}},
        {{"event", "gerator_start"}, {"params", {{"id", 12}}}},
        {{"event", "ads_rewarded_show"}, {"params", {{"placement", "Chest"}}}},
    };
    std::vector<nlohmann::json> lines = Events();
    ASSERT_EQ(lines.size(), expected.size());
    ASSERT_EQ(report.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], expected[i]["event"]);
        EXPECT_EQ(lines[i]["params"], expected[i]["params"]);
        // Only the type of the time is checked, since its value differs from run to run.
        EXPECT_TRUE(lines[i]["time"].is_string());
        EXPECT_EQ(report[i]["analytics"], expected[i]["event"]);
        EXPECT_EQ(report[i]["params"], expected[i]["params"]);
    }
}

TEST_F(MyAnalyticsTest, ReadinessFlipsWhenTheWorkerPublishesAndGatesEventsAndCrashLines) {
    LogCapture log;
    std::vector<nlohmann::json> report;
    gv::RunReport::Begin([&report](std::string_view line) {
        nlohmann::json parsed = nlohmann::json::parse(line);
        // Lines without an "analytics" member are dropped, so the counts below cover events alone.
        if (parsed.contains("analytics")) report.push_back(parsed);
    });
    InitiateHeldBack();
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_MENU_LOAD);
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_DIALOG_OPEN, AnalyticsEvents::PARAMETER_TYPE, "PopupDialog");
    ASSERT_EQ(report.size(), 2u) << "the run report has them in the frame they were sent, ready or not";
    // Logged before readiness, this line goes to the engine log only. Events are kept for later
    // but crash lines are not, which is why the crash file below starts with "after".
    GVDebug::LogErrorLine("Context", "before");
    // A frame with the check still held: the waiting events must survive it unsent, because both
    // are expected in the file later.
    m_world->Frame(0.1f);
    EXPECT_FALSE(MyAnalytics::IsReady());
    EXPECT_FALSE(GVDebug::IsCrashReportReady());

    ReleaseCheck();
    EXPECT_NE(m_checkThread, gv::MainThreadQueue::MainThreadId()) << "the check runs on a worker";
    EXPECT_TRUE(MyAnalytics::IsReady());
    GVDebug::LogWarningLine("Context", "after");
    GVDebug::LogInfoLine("Context", "noted");

    // Joining the worker makes the service ready but writes nothing; the waiting events are sent
    // by the frame that follows.
    EXPECT_TRUE(Events().empty()) << "they reach the service on its next frame";
    m_world->Frame(0.1f);
    std::vector<nlohmann::json> events = Events();
    ASSERT_EQ(events.size(), 2u) << "events sent before readiness waited for the service, in order";
    EXPECT_EQ(events[0]["event"], "menu_load");
    EXPECT_EQ(events[1]["event"], "dialog_open");
    EXPECT_EQ(report.size(), 2u) << "and are not reported twice";
    std::vector<nlohmann::json> crash = CrashLines();
    ASSERT_EQ(crash.size(), 2u);
    // A warning gets the "Warning: " prefix in the crash file, while an information line is
    // written without one.
    EXPECT_EQ(crash[0]["line"], "Warning: Context::after");
    EXPECT_EQ(crash[1]["line"], "Context::noted");
    EXPECT_EQ(log.Texts().front(), "Context::before") << "the early line still reached the engine log";
}

TEST_F(MyAnalyticsTest, AFailedDependencyCheckIsLoggedAndLeavesAnalyticsOff) {
    LogCapture log;
    InitiateHeldBack(DependencyStatus::UnavailableOther);
    ReleaseCheck();
    // Two frames are run so that a failure logged again on every frame would show up as a second
    // line.
    m_world->Frame(0.1f);
    m_world->Frame(0.1f);
    EXPECT_FALSE(MyAnalytics::IsReady());
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"MyAnalytics::Could not resolve all analytics dependencies: UnavailableOther"});
}

TEST_F(MyAnalyticsTest, TheStartupWaitDisablesAnalyticsForTheRunAfterFiveSeconds) {
    LogCapture log;
    InitiateHeldBack();
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_MENU_LOAD);
    AnalyticsStartupWait wait(gv::Time::UnscaledTime());
    int framesWaited = 0;
    // Each frame adds 0.5 seconds, so the limit of five seconds is reached after 10 frames. The
    // bound of 100 ends the test if the wait never gives up.
    while (wait.KeepWaiting(gv::Time::UnscaledTime())) {
        m_world->Frame(0.5f);
        ++framesWaited;
        ASSERT_LT(framesWaited, 100);
    }
    EXPECT_EQ(framesWaited, 10);
    EXPECT_TRUE(MyAnalytics::Instance()->IsDisabled());
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_TRUE(log.Texts()[0].starts_with("MyAnalytics::Analytics was disabled")) << log.Texts()[0];

    // The check answers Available here, yet readiness stays false: being disabled outranks a
    // successful check for the rest of the run.
    ReleaseCheck();  // the service turns up late: too late for this run
    EXPECT_FALSE(MyAnalytics::IsReady());
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_LEVEL_LOAD);
    m_world->Frame(0.1f);
    EXPECT_TRUE(Events().empty()) << "neither the waiting event nor a later one goes out";

    // The next scene load does not sit through another five seconds, nor log it again.
    EXPECT_FALSE(AnalyticsStartupWait(gv::Time::UnscaledTime()).KeepWaiting(gv::Time::UnscaledTime()));
    // Disabling a second time adds no line, so the log still holds the single one from the
    // timeout.
    MyAnalytics::Disable();
    EXPECT_EQ(log.Texts().size(), 1u);
}

// Because the check is joined first, the service is ready when the wait begins and not a single
// frame is spent. Ending this way must not mark analytics as disabled.
TEST_F(MyAnalyticsTest, AReadyServiceEndsTheStartupWaitAtOnce) {
    MyAnalytics::Initiate();
    MyAnalytics::Instance()->JoinDependencyCheck();
    AnalyticsStartupWait wait(gv::Time::UnscaledTime());
    EXPECT_FALSE(wait.KeepWaiting(gv::Time::UnscaledTime()));
    EXPECT_FALSE(MyAnalytics::Instance()->IsDisabled());
}

// Both int and int64_t become Long; -9000000000 does not fit in 32 bits and so shows that nothing
// is cut off. Doubles use their short form: 0.1 stays "0.1" and 2.0 becomes "2", although its type
// is still Double.
TEST(MyParameterTest, ValuesKeepTheirTypeAndHaveAStandardTextForm) {
    struct Case {
        MyParameter parameter;
        ParameterType type;
        const char* text;
    };
    const Case cases[] = {
        {MyParameter("head", "punk"), ParameterType::String, "punk"},
        {MyParameter("deaths", 3), ParameterType::Long, "3"},
        {MyParameter("coins", int64_t{-9000000000}), ParameterType::Long, "-9000000000"},
        {MyParameter("ratio", 0.1), ParameterType::Double, "0.1"},
        {MyParameter("whole", 2.0), ParameterType::Double, "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.parameter.Type(), c.type) << c.text;
        EXPECT_EQ(c.parameter.TextValue(), c.text);
    }
}

TEST_F(MyAnalyticsTest, TheSecondServiceRecordsItsActivationOnlyWithAWellFormedKey) {
    LogCapture log;
    EXPECT_FALSE(MetricsService::Activate({"", false}));
    // This key has 36 characters, as many as the accepted one below, but no hyphens, so the length
    // alone does not make a key well formed.
    EXPECT_FALSE(MetricsService::Activate({"0123456789abcdef0123456789abcdef0123", true}));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(log.lines().size(), 2u);

    // Hexadecimal groups of 8, 4, 4, 4 and 12 characters are accepted. The activation is written
    // to the same file as the events, though this test never initiates MyAnalytics.
    ASSERT_TRUE(MetricsService::Activate({"3f2b9c1e-8a7d-4e6f-9b0a-1c2d3e4f5a6b", true}));
    std::vector<nlohmann::json> lines = Events();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["activation"]["apiKey"], "3f2b9c1e-8a7d-4e6f-9b0a-1c2d3e4f5a6b");
    EXPECT_EQ(lines[0]["activation"]["firstActivationAsUpdate"], true);

    gv::Settings::Shared().SetString(MetricsService::kApiKeySettingKey, "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(MetricsService::ConfiguredApiKey(), "00000000-0000-0000-0000-000000000000");
}

}  // namespace
