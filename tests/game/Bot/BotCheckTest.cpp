// The editor's bot check runs the game's bot on a map file in a separate process.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "game/Bot/BotCheck.h"

namespace {

// The directory is a macro set by the build, and both tests run the same map from it.
const std::filesystem::path kBotData = std::filesystem::path(GRIMVALE_TEST_DATA_DIR) / "bot";

TEST(BotCheckTest, SaysWhetherTheBotFinishesAMapAndWhyNot) {
    BotCheck::SetExecutable(GRIMVALE_BINARY);
    const BotCheck::Result finished = BotCheck::Run((kBotData / "climb.map").string());
    // ran says whether the check took place at all, finished whether the bot reached the end. A
    // missing map fails both and must still give a reason in stuck.
    EXPECT_TRUE(finished.ran);
    EXPECT_TRUE(finished.finished) << finished.stuck;
    EXPECT_GT(finished.frames, 0);

    const BotCheck::Result missing = BotCheck::Run("/no/such.map");
    EXPECT_FALSE(missing.ran);
    EXPECT_FALSE(missing.finished);
    EXPECT_FALSE(missing.stuck.empty());
}

TEST(BotCheckTest, PollsWithoutBlockingAndCancels) {
    BotCheck::SetExecutable(GRIMVALE_BINARY);
    BotCheck check;
    ASSERT_TRUE(check.Start((kBotData / "climb.map").string()));
    // One BotCheck handles one run at a time, so a second Start is refused while the first is
    // going. An empty Poll means no result yet; after Cancel it stays empty, because a cancelled
    // run must not deliver one.
    EXPECT_FALSE(check.Start((kBotData / "climb.map").string()));
    EXPECT_FALSE(check.Poll().has_value());
    check.Cancel();
    EXPECT_FALSE(check.running());
    EXPECT_FALSE(check.Poll().has_value());
}

}  // namespace
