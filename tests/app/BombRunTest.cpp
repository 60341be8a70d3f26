// The whole game, headless: the character walks a deep generated level, takes a bomb from a
// dispenser and kills a runner with it, by the script that made the pictures in docs/bomb-run.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace {

// The frame of the throw in the script.
constexpr int kThrowFrame = 356;
constexpr const char* kScript = GRIMVALE_SOURCE_ASSETS "/../docs/bomb-run/level-400-bomb.input";

// The picture lines write into docs/, so the test plays the script without them.
std::string ScriptWithoutPictures() {
    std::ifstream in(kScript);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" screenshot ") == std::string::npos) kept += line + "\n";
    }
    return kept;
}

TEST(BombRunTest, TheCharacterTakesABombThrowsItAndTheRunnerItMeetsDiesWhileTheCharacterLives) {
    gv::test::TemporaryFolder folder;
    const std::string script = ScriptWithoutPictures();
    ASSERT_NE(script.find(" down Use"), std::string::npos) << "cannot read " << kScript;
    std::ofstream(folder / "run.input") << script;

    const int status = gv::test::RunGrimvale("--data-dir '" + (folder / "data").string() +
                                                 "' --headless --level 400 --seed 2230 --fixed-dt 0.016666667"
                                                 " --frames 460 --input '" + (folder / "run.input").string() + "'",
                                             folder / "out.txt", folder / "err.txt");
    ASSERT_EQ(status, 0) << gv::test::ReadAll(folder / "err.txt");

    int enemiesDied = 0;
    int playerDied = 0;
    int firstEnemyDeathFrame = -1;
    std::istringstream report(gv::test::ReadAll(folder / "out.txt"));
    for (std::string line; std::getline(report, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        const std::string event = entry.value("event", "");
        if (event == "OnEnemyDied" && enemiesDied++ == 0) firstEnemyDeathFrame = entry.value("frame", -1);
        if (event == "OnPlayerDied") ++playerDied;
        if (entry.value("log", "") == "error") ADD_FAILURE() << line;
    }
    const char* walkAgain = " (if the level's layout or the enemies changed, walk the script again)";
    EXPECT_EQ(enemiesDied, 1) << "the runner was not killed by the bomb" << walkAgain;
    EXPECT_GT(firstEnemyDeathFrame, kThrowFrame) << "something else killed an enemy before the throw" << walkAgain;
    EXPECT_EQ(playerDied, 0) << "the character was caught by the blast or the runner" << walkAgain;
}

}  // namespace
