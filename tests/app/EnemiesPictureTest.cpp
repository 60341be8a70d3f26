// `grimvale enemies` draws the game's enemies and traps from their real templates into a PNG.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

using gv::test::PngSize;
using gv::test::ReadAll;
using gv::test::RunGrimvale;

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
