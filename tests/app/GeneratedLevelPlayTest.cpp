// Playing a generated level from the command line, as a player or a test script does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Platform/TemporaryFolder.h"

namespace {

// What one run left behind. The status stays -1 when the pipe did not open or the shell did not
// exit normally, so a test that asks for 0 fails in both cases.
struct RunResult {
    int status = -1;
    std::vector<nlohmann::json> lines;
};

RunResult RunGame(const gv::test::TemporaryFolder& folder, const std::string& arguments) {
    const std::string command = std::string("'") + GRIMVALE_BINARY + "' --data-dir '" +
                                (folder / "data").string() + "' " + arguments + " 2>/dev/null";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        // With exceptions turned off, text that is not JSON becomes a discarded value instead of
        // throwing here, so the test can fail on the line itself. Only text closed by a newline
        // gets this far.
        result.lines.push_back(nlohmann::json::parse(line, nullptr, false));
        line.clear();
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(GeneratedLevelPlayTest, LevelIsBuiltAndTheCharacterStandsAtItsEntrance) {
    gv::test::TemporaryFolder folder;
    const std::string shot = (folder / "level.png").string();
    RunResult run = RunGame(folder, "--headless --level 3 --seed 3 --frames 300 --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    int respawns = 0;
    for (const nlohmann::json& line : run.lines) {
        // Has to come before the lookups below: value() throws on anything that is not an object,
        // a discarded value included.
        ASSERT_FALSE(line.is_discarded());
        if (line.contains("log")) {
            EXPECT_NE(line["log"], "error") << line.dump();
        }
        if (line.value("event", "") == "OnPlayerRespawned") ++respawns;
    }
    EXPECT_EQ(respawns, 1);
    // The scene and the character are read from the last line alone, which the check for an empty
    // report above makes available.
    const nlohmann::json& end = run.lines.back();
    EXPECT_EQ(end["scene"], "Generator");
    ASSERT_TRUE(end["player"].is_object()) << end.dump();
    EXPECT_EQ(end["player"]["state"], "Standing");  // landed at the entrance and stays there
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
