#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Platform/TemporaryFolder.h"

namespace {

int RunGrimvale(const std::string& arguments) {
    const int status = std::system((std::string("'") + GRIMVALE_BINARY + "' " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The picture of every interface element is the same on every run, so it can be looked at and kept.
TEST(WidgetsCommandTest, DrawsTheSamePictureEveryRun) {
    gv::test::TemporaryFolder folder;
    const auto first = folder / "first.png", second = folder / "second.png";
    ASSERT_EQ(RunGrimvale("widgets --width 960 --height 540 --out '" + first.string() + "'"), 0);
    ASSERT_EQ(RunGrimvale("widgets --width 960 --height 540 --out '" + second.string() + "'"), 0);
    const std::string picture = ReadAll(first);
    EXPECT_EQ(picture.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(picture, ReadAll(second));
}

}  // namespace
