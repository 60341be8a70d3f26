/*
 * Checks where the lines written through GVDebug go: the engine log takes them in every round, the
 * crash report sink only while a readiness test returns true. The fixture installs a sink that
 * collects into crashLines, and WriteAll sends the same four messages each time. The test runs
 * WriteAll with no readiness test, with one that answers no and with one that answers yes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "game/Common/GVDebug.h"
#include "game/Support/LogCapture.h"

namespace {

class Shop : public gv::Component {
    GV_COMPONENT(Shop)
};

namespace Tarn {
struct AudioManager {
    static constexpr std::string_view kFullTypeName = "Tarn.Audio.AudioManager";
};
}  // namespace Tarn

class GVDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        GVDebug::SetCrashReportSink([this](std::string_view line) { crashLines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before crashLines is destroyed.
        GVDebug::SetCrashReportSink(nullptr);
        GVDebug::SetCrashReportReadiness(nullptr);
    }
    void WriteAll() {
        GVDebug::Log(*shop, "opened");
        GVDebug::LogWarning(*shop, "no items");
        // Passed as an object, the type is logged as AudioManager; as a template argument, on the
        // next call, it is logged by its kFullTypeName.
        GVDebug::LogError(Tarn::AudioManager{}, "no device");
        GVDebug::LogError<Tarn::AudioManager>("no clip");
    }

    gv::World world;
    Shop* shop = world.CreateObject("ShopDialog")->AddComponent<Shop>();
    std::vector<std::string> crashLines;
    LogCapture log;
};

TEST_F(GVDebugTest, EngineLogAlwaysCrashReportOnlyWhenReady) {
    const std::vector<std::pair<gv::LogLevel, std::string>> engineLines = {
        {gv::LogLevel::Info, "Shop::opened"},
        {gv::LogLevel::Warning, "Shop::no items"},
        {gv::LogLevel::Error, "AudioManager::no device"},
        {gv::LogLevel::Error, "Tarn.Audio.AudioManager::no clip"},
    };

    WriteAll();
    EXPECT_EQ(log.lines(), engineLines);
    EXPECT_TRUE(crashLines.empty()) << "no readiness test installed means not ready";

    bool ready = false;
    GVDebug::SetCrashReportReadiness([&] { return ready; });
    WriteAll();
    EXPECT_TRUE(crashLines.empty());

    ready = true;
    // Drops the lines of the earlier rounds, which would otherwise stand before the four compared
    // below.
    log.Clear();
    WriteAll();
    EXPECT_EQ(log.lines(), engineLines);
    EXPECT_EQ(crashLines, (std::vector<std::string>{"Shop::opened", "Warning: Shop::no items",
                                                    "Error: AudioManager::no device",
                                                    "Error: Tarn.Audio.AudioManager::no clip"}));
}

}  // namespace
