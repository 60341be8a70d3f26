/*
 * Gives each test its own folder on disk, services put back to a starting state and an empty world
 * to run frames in. SetUp points both path roots at the folder before it resets the services and
 * builds the world; TearDown drops the world first and deletes the folder last. Restart replaces
 * the world and the services but leaves the folder, so a test can check what was really saved.
 */
#pragma once
// A temporary data folder, fresh services and a real World whose frames advance real time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/World.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Settings.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/Services/Analytics/MyAnalytics.h"
#include "game/Services/Cloud/CloudCallbackPump.h"
#include "game/Services/Cloud/MyCloud.h"
#include "game/Services/RemoteSettings/RemoteSettings.h"
#include "game/Utils/SaveUtils.h"

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side in separate folders.
        m_folder = std::filesystem::temp_directory_path() /
                   ("gv-services-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A reused process id could otherwise meet files of a run that never reached TearDown.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        gv::DataFolder::SetOverride(m_folder);
        SaveUtils::SetRoot(m_folder);
        ResetServices();
        m_world = std::make_unique<gv::World>();
    }
    void TearDown() override {
        m_world.reset();
        ResetServices();
        gv::DataFolder::SetOverride({});
        std::filesystem::remove_all(m_folder);
    }

    // What a restart of the game forgets: every service and the in-memory settings.
    static void ResetServices() {
        gv::Settings::ResetShared();
        Ads::AdvertisementController::ResetAfterShutdown();
        Ads::AdvertisementController::SetPresenterFactory(nullptr);
        Ads::AdvertisementController::isConsentObtained = true;
        MyAnalytics::ResetAfterShutdown();
        MyAnalytics::SetDependencyCheck(nullptr);
        MyCloud::SetBackend(nullptr);
        CloudCallbackPump::ResetAfterShutdown();
        RemoteSettings::ResetAfterShutdown();
    }
    // Pointers into the old world dangle after this, so objects have to be looked up again.
    void Restart() {
        m_world.reset();
        ResetServices();
        m_world = std::make_unique<gv::World>();
    }

    // Frames of `stepSeconds` until `seconds` of real time have passed.
    void RunFor(double seconds, float stepSeconds = 0.1f) {
        // The tolerance keeps a sum that rounds just short of the target from adding a frame. Time
        // passes in whole steps: RunFor(0.25) runs three frames of 0.1.
        for (double passed = 0.0; passed < seconds - 1e-6; passed += stepSeconds) m_world->Frame(stepSeconds);
    }
    // Frames until `done` answers true; fails the test after `maxFrames`.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // Asks before each frame, so a condition that already holds costs none; 600 frames of 0.05
        // are 30 seconds.
        for (int i = 0; i < maxFrames && !done(); ++i) m_world->Frame(0.05f);
        ASSERT_TRUE(done()) << "did not happen within " << maxFrames << " frames";
    }

    static std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        // A missing file gives an empty list; a line that is not JSON, even a blank one, throws.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    std::filesystem::path m_folder;
    std::unique_ptr<gv::World> m_world;
};
