// `grimvale enemies` draws the game's enemies and traps from their real templates into a PNG.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunGrimvale(const std::string& arguments, const fs::path& out, const fs::path& err) {
    const std::string command =
        std::string("'") + GRIMVALE_BINARY + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    const std::string bytes = ReadAll(file);
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
    auto word = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

TEST(EnemiesPictureTest, WritesOneColumnPerEnemyAndTrapWithoutComplaints) {
    gv::test::TemporaryFolder folder;
    const fs::path picture = folder / "enemies.png", out = folder / "out.txt", err = folder / "err.txt";
    ASSERT_EQ(RunGrimvale("enemies --height 128 --out '" + picture.string() + "'", out, err), 0) << ReadAll(err);
    // Thirteen columns of 2.2 units on a picture 6.4 units high.
    EXPECT_EQ(PngSize(picture), std::make_pair(572u, 128u));
    EXPECT_NE(ReadAll(out).find("13 enemies and traps"), std::string::npos) << ReadAll(out);
    // Every template instantiated and ran cleanly: a missing sprite or field would be logged here.
    const std::string complaints = ReadAll(err);
    EXPECT_EQ(complaints.find("[error]"), std::string::npos) << complaints;
    EXPECT_EQ(complaints.find("[warning]"), std::string::npos) << complaints;
}

}  // namespace
