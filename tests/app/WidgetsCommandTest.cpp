#include <gtest/gtest.h>

#include <string>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace {

using gv::test::ReadAll;
using gv::test::RunGrimvale;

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
