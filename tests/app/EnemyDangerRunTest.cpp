// The whole game, headless: a character that stands still at the entrance of a deep generated level
// does not survive a minute there.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Platform/TemporaryFolder.h"

namespace {

// The second-to-last level module; with the stream seeded 20 the enemies of its level come to the
// entrance (few seeds do: most levels leave a character that never moves alone).
constexpr int kDeepLevel = 200;
constexpr int kSeed = 20;
constexpr int kMinuteOfFrames = 3600;

TEST(EnemyDangerRunTest, ACharacterStandingStillInADeepLevelIsKilledWithinAMinute) {
    gv::test::TemporaryFolder folder;
    const std::string command = std::string("'") + GRIMVALE_BINARY + "' --data-dir '" + (folder / "data").string() +
                                "' --headless --level " + std::to_string(kDeepLevel) + " --seed " +
                                std::to_string(kSeed) + " --frames " + std::to_string(kMinuteOfFrames) +
                                " --fixed-dt 0.0166667 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    int deaths = 0;
    int errors = 0;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        const nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
        line.clear();
        if (report.value("event", "") == "OnPlayerDied") ++deaths;
        if (report.value("log", "") == "error") {
            ++errors;
            ADD_FAILURE() << report.dump();
        }
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GE(deaths, 1) << "the level's enemies never reached the character";
    EXPECT_EQ(errors, 0);
}

}  // namespace
