// The end line of a headless run names where the character is and what it is doing.

#include <gtest/gtest.h>

#include "app/PlayerReport.h"
#include "game/Player/PlayerWorld.h"

namespace playertest {
namespace {

using PlayerReport = PlayerWorld;

TEST_F(PlayerReport, DescribesTheCharacterOrNothing) {
    EXPECT_FALSE(gv::DescribePlayer(world).has_value());
    Solid("Floor", {-5, -1}, {5, 0});
    gv::Instantiate("Player", nullptr, gv::Vec3(2, 0.05f, 0));
    stickX = 1;
    Frames(10);
    std::optional<nlohmann::json> line = gv::DescribePlayer(world);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ((*line)["state"], "Running");
    EXPECT_GT((*line)["x"].get<float>(), 2.5f);
    EXPECT_NEAR((*line)["y"].get<float>(), 0.0f, 0.05f);
}

}  // namespace
}  // namespace playertest
