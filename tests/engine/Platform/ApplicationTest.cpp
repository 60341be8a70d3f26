/*
 * Runs the application loop without a window and checks what a component sees in each frame, and
 * what the run leaves behind in screenshots, report and exit status. RunHeadless puts a Probe into
 * a fresh world, lets the test set it up, runs to the end and copies its records into the fixture.
 * Hooks installed in SetUp collect screenshot names and report lines in the same fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/RunReport.h"

using namespace gv;

namespace {

// Writes down, every frame, what the game sees of time and input.
class Probe : public Component {
    GV_COMPONENT(Probe)
public:
    void Update() override {
        std::string frame = std::to_string(Time::FrameCount());
        deltas.push_back(Time::UnscaledDeltaTime());
        if (VirtualInput::Shared().GetButtonDown("Jump")) seen.push_back(frame + " jump down");
        if (VirtualInput::Shared().GetButtonUp("Jump")) seen.push_back(frame + " jump up");
        if (Time::FrameCount() == quitAtFrame) Application::RequestQuit();
        // Comes last, so the frame that throws has already recorded its delta.
        if (Time::FrameCount() == throwAtFrame) throw std::runtime_error("boom");
    }
    std::vector<float> deltas;
    std::vector<std::string> seen;
    // Frames count from 0, so -1 never matches and leaves the quit or the throw switched off.
    int64_t quitAtFrame = -1;
    int64_t throwAtFrame = -1;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RunReport::Begin([this](std::string_view line) { report.push_back(nlohmann::json::parse(line)); });
        Application::SetScreenshotHook([this](const std::string& file) {
            shots.push_back(std::to_string(Time::FrameCount()) + " " + file);
            return true;
        });
    }
    void TearDown() override {
        // The hook and the report sink capture this fixture and are set through static calls, so
        // they must be removed before it is destroyed.
        Application::SetScreenshotHook(nullptr);
        RunReport::Stop();
        Log::SetQuiet(false);
    }

    // Starts a headless application over a world with one probe; the test runs it.
    int RunHeadless(ApplicationOptions options, const std::function<void(Probe&)>& setUp = nullptr) {
        options.headless = true;
        Application app(std::move(options));
        EXPECT_TRUE(app.Start());
        World world;
        probe = world.CreateObject("probe")->AddComponent<Probe>();
        if (setUp) setUp(*probe);
        int status = app.Run(world);
        // The world and its probe die when this function returns, so tests must read these copies
        // and not go through the probe pointer afterwards.
        deltas = probe->deltas;
        seen = probe->seen;
        return status;
    }

    static InputScript Script(std::string_view text) {
        std::string error;
        std::optional<InputScript> script = InputScript::Parse(text, VirtualInput::Shared(), error);
        // A fatal assertion cannot be used in a function that returns a value. A script that fails
        // to parse therefore marks the test as failed, prints the parser's message and goes on
        // with an empty script.
        EXPECT_TRUE(script) << error;
        return script ? std::move(*script) : InputScript{};
    }

    Probe* probe = nullptr;
    std::vector<float> deltas;
    std::vector<std::string> seen;
    std::vector<std::string> shots;
    std::vector<nlohmann::json> report;
};

}  // namespace

TEST_F(ApplicationTest, ScriptedInputReachesTheGameInItsFrameWithTheFixedStep) {
    ApplicationOptions options;
    options.frameLimit = 6;
    options.fixedDeltaSeconds = 0.05;
    options.screenshotFile = "last.png";
    options.script = Script("2 press Jump\n3 screenshot mid.png\n");
    ASSERT_EQ(RunHeadless(std::move(options)), 0);

    // The probe starts on frame 0, so it updates on frames 0..5.
    EXPECT_EQ(deltas, std::vector<float>(6, 0.05f));
    // A scripted press lasts one frame: down on frame 2, up on frame 3.
    EXPECT_EQ(seen, (std::vector<std::string>{"2 jump down", "3 jump up"}));
    // The scripted shot is taken during frame 3. The final one comes after frames 0 to 5 have run,
    // when the counter already stands at 6.
    EXPECT_EQ(shots, (std::vector<std::string>{"3 mid.png", "6 last.png"}));
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), (nlohmann::json{{"frame", 6}, {"end", true}, {"scene", nullptr}, {"player", nullptr}}));
}

TEST_F(ApplicationTest, HeadlessFramesDefaultToOneSixtiethOfASecond) {
    ApplicationOptions options;
    options.frameLimit = 2;
    ASSERT_EQ(RunHeadless(std::move(options)), 0);
    EXPECT_EQ(deltas, std::vector<float>(2, static_cast<float>(Application::kHeadlessFrameSeconds)));
}

TEST_F(ApplicationTest, QuitRequestEndsTheRunAfterTheFrame) {
    ApplicationOptions options;
    options.frameLimit = 100;
    // The frame that asks to quit still completes, so frames 0 to 3 give four updates and the
    // report ends at frame 4. The limit of 100 only stops the run if the request is ignored.
    ASSERT_EQ(RunHeadless(std::move(options), [](Probe& p) { p.quitAtFrame = 3; }), 0);
    EXPECT_EQ(deltas.size(), 4u);
    EXPECT_EQ(report.back()["frame"], 4);
}

TEST_F(ApplicationTest, UncaughtExceptionIsLoggedThenTheReportEndsAndTheRunFails) {
    ApplicationOptions options;
    options.frameLimit = 100;
    ASSERT_EQ(RunHeadless(std::move(options), [](Probe& p) { p.throwAtFrame = 2; }), 1);
    // Just the error and the closing line, in that order. The error reaches the report even though
    // SetUp made the log quiet.
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0]["log"], "error");
    EXPECT_NE(report[0]["text"].get<std::string>().find("boom"), std::string::npos);
    EXPECT_EQ(report[0]["frame"], 2);
    EXPECT_TRUE(report[1]["end"].get<bool>());
}
