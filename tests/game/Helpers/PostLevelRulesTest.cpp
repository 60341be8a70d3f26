// The results screen's rules for where continue leads, when an interstitial is shown on the way out
// and how the run time reads.
#include <gtest/gtest.h>

#include <string>

#include "game/Helpers/PostLevelManager.h"

namespace {

TEST(PostLevelRulesTest, ContinueLeadsToTheSeriesTheMenuAfterTheLastLevelOrTheNextLevel) {
    // The first argument marks a generated run and outweighs the second, which marks the last
    // level.
    EXPECT_STREQ(PostLevelManager::ContinueScene(true, false), "Generator");
    EXPECT_STREQ(PostLevelManager::ContinueScene(true, true), "Generator") << "a generated level is never the last";
    EXPECT_STREQ(PostLevelManager::ContinueScene(false, true), "Menu");
    EXPECT_STREQ(PostLevelManager::ContinueScene(false, false), "Game");
}

TEST(PostLevelRulesTest, AnInterstitialOnlyBetweenLevelsFromTheThirdLevelOnAndNeverAfterASkip) {
    struct Case {
        int levelId;
        const char* next;
        bool skipped;
        bool wanted;
    };
    // Levels 2 and 3 sit on either side of the threshold. The skipped case repeats the first one
    // with only that flag changed, and level 9 shows that going to the menu rules an interstitial
    // out however high the level.
    for (const Case& c : {Case{3, "Game", false, true}, Case{7, "Generator", false, true}, Case{2, "Game", false, false},
                          Case{3, "Game", true, false}, Case{9, "Menu", false, false}}) {
        EXPECT_EQ(PostLevelManager::WantsInterstitial(c.levelId, c.next, c.skipped), c.wanted)
            << c.levelId << " " << c.next << " skipped " << c.skipped;
    }
}

TEST(PostLevelRulesTest, TheRunTimeShowsHoursMinutesAndWholeSeconds) {
    // Fractions are cut off, not rounded: 65.7 s reads as 1 minute 5 seconds.
    EXPECT_EQ(PostLevelManager::FormatTime(TimeSpanFromSeconds(65.7)), "00:01:05");
    EXPECT_EQ(PostLevelManager::FormatTime(TimeSpan{0}), "00:00:00");
    // Rounding 59.99 s up would carry through to 04:00:00.
    EXPECT_EQ(PostLevelManager::FormatTime(TimeSpanFromSeconds(3 * 3600 + 59 * 60 + 59.99)), "03:59:59");
}

}  // namespace
