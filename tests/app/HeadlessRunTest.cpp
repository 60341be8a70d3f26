/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * report lines, its error text and the files it leaves. Each run gets a temporary folder that
 * holds its data, its input script and its captured standard error. A script has to be written
 * before the run that names it, and the run is over before its result is looked at. The tests
 * cover a normal run with input, a screenshot, and arguments that must be refused.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/TemporaryFolder.h"
#include "engine/Platform/Window.h"

using namespace gv;

namespace {

struct RunResult {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

// Runs the built game with the given arguments (already quoted where needed), in a throwaway data folder.
RunResult RunGame(const test::TemporaryFolder& folder, const std::string& arguments) {
    // Standard error goes to a file and not into the pipe, so messages cannot mix with the report
    // lines that the tests parse as JSON.
    const auto errors = folder / "stderr.txt";
    std::string command = std::string("'") + GRIMVALE_BINARY + "' --data-dir '" + (folder / "data").string() + "' " +
                          arguments + " 2>'" + errors.string() + "'";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            result.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // Keeps a last line that has no newline, so output cut off in the middle still reaches the
    // tests.
    if (!line.empty()) result.lines.push_back(line);
    // pclose waits for the command to end, so the error file is complete when it is read below. A
    // shell that did not exit normally gives -1, which matches neither the 0 nor the 2 the tests
    // expect.
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    AtomicFile::Read(errors, result.errors);
    return result;
}

std::string WriteScript(const test::TemporaryFolder& folder, const std::string& text) {
    const auto file = folder / "input.txt";
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the game starts. A second call with the same folder overwrites the first script.
    std::ofstream(file) << text;
    // Quoted here for the shell, so callers append it to the arguments as it is.
    return "'" + file.string() + "'";
}

}  // namespace

TEST(HeadlessRunTest, RunEndsWithTheEndLineAfterItsFrames) {
    test::TemporaryFolder folder;
    // One event on each of frames 0 to 3, all within the four frames of the run.
    std::string script = WriteScript(folder, "0 down Jump\n1 press Use\n2 key down Escape\n3 click 960 540\n");
    RunResult run = RunGame(folder, "--headless --frames 4 --fixed-dt 0.02 --input " + script);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.lines.empty());
    for (const std::string& line : run.lines) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << "not a JSON line: " << line;
    }
    nlohmann::json end = nlohmann::json::parse(run.lines.back());
    // A plain start shows the loading scene first; there is no character there.
    EXPECT_EQ(end["frame"], 4);
    // The closing line counts frames from one: after frames 0 to 3 it says 4.
    EXPECT_EQ(end["end"], true);
    EXPECT_EQ(end["scene"], "SceneLoader");
    EXPECT_TRUE(end["player"].is_null()) << end.dump();
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data")) << "the data folder is made for the run";
}

TEST(HeadlessRunTest, ScreenshotIsAPngOfTheWindowSize) {
    test::TemporaryFolder folder;
    const std::string shot = (folder / "shot.png").string();
    RunResult run = RunGame(folder, "--headless --frames 1 --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(nlohmann::json::parse(run.lines.back())["end"].get<bool>());
    SDL_Surface* picture = IMG_Load(shot.c_str());
    // Stops here if the file is missing or cannot be decoded, since the size checks below read
    // through the pointer.
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, Window::kDefaultWidth);
    EXPECT_EQ(picture->h, Window::kDefaultHeight);
    SDL_FreeSurface(picture);
}

TEST(HeadlessRunTest, BadArgumentsExitWithStatusTwoBeforeAnyFrame) {
    struct Case {
        std::string script;  // empty: no --input
        std::string arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0 down Jump\n\n7 jump Jump\n", "", "line 3: unknown event 'jump'"},
        {"5 down Jump\n4 up Jump\n", "", "line 2: frame 4 comes after frame 5"},
        {"", "--input /nonexistent/input.txt", "cannot read"},
        {"", "--mail LevelNumber", "expected KEY=VALUE"},
        {"", "--scene Menu --level 2", "\"Generator\""},
        {"", "--frames -1", "--frames"},
        {"", "--no-such-option", ""},
        {"", "--frames 99999999999999999999999", "--frames"},
        {"", "--frames 1e30", "--frames"},
        {"", "--fixed-dt nan", "--fixed-dt"},
        {"", "--fixed-dt inf", "--fixed-dt"},
        {"", "--fixed-dt 1e-300", "--fixed-dt"},
        {"", "--level 1e308", "--level"},
        {"", "--input /", "is a folder, not a file"},
        // A script saved with a byte-order mark reads as without one; a stray mark is shown escaped.
        {"\xEF\xBB\xBF" "0 down Jump\n1 jump Jump\n", "", "line 2: unknown event 'jump'"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "0 down Jump\n", "", "line 1: the frame must be a whole number from 0, not '\\xEF\\xBB\\xBF0'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments + c.script);
        // A new folder for each case, so no script or data carries over from the one before.
        test::TemporaryFolder folder;
        // A case about --frames gives its own; a second one would be refused for being a second.
        const bool ownFrames = c.arguments.find("--frames") != std::string::npos;
        // For example, "--level 1e308" becomes "--headless --frames 3 --level 1e308", while
        // "--frames -1" becomes "--headless --frames -1".
        std::string arguments = std::string(ownFrames ? "--headless " : "--headless --frames 3 ") + c.arguments;
        if (!c.script.empty()) arguments += " --input " + WriteScript(folder, c.script);
        RunResult run = RunGame(folder, arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.lines.empty()) << "nothing ran, so nothing is reported";
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // A message a person reads: no wall of digits, no invisible bytes echoed back.
        EXPECT_LT(run.errors.size(), 400u) << run.errors;
        // Looks for the three raw bytes. The escaped form expected in the last case is plain text
        // with backslashes, so it does not match here.
        EXPECT_EQ(run.errors.find("\xEF\xBB\xBF"), std::string::npos) << run.errors;
    }
}
