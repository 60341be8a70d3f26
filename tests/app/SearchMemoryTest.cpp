#include <gtest/gtest.h>

#include "app/Bot/SearchMemory.h"

namespace {

constexpr gv::Vec2 kFeet{12.4f, 5.0f};

class SearchMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(memory.valid());
        ASSERT_TRUE(memory.Configure(0, 0, 40, 20));
    }
    gv::SearchMemory memory;
};

// A quiet spot is explored three times at most, whenever the bot arrives.
TEST_F(SearchMemoryTest, AQuietSpotTakesThreeVisitsWhateverTheMoment) {
    EXPECT_TRUE(memory.Visit(kFeet, 0, 0, 100));
    EXPECT_TRUE(memory.Visit(kFeet, 0, 0, 100));
    EXPECT_TRUE(memory.Visit(kFeet, 0, 0, 400));
    EXPECT_FALSE(memory.Visit(kFeet, 0, 0, 900));
    // Clinging to a wall there, or there after a key, is another spot.
    EXPECT_TRUE(memory.Visit(kFeet, 1, 0, 900));
    EXPECT_TRUE(memory.Visit(kFeet, 0, 1, 900));
}

// Where the character can die, arriving at another moment of the hazard's beat is worth a try;
// arriving at nearly the same moment again is not, and the visits stay bounded.
TEST_F(SearchMemoryTest, ADangerousSpotTakesFurtherVisitsOnlyAtOtherMoments) {
    for (int frame : {100, 101, 102}) ASSERT_TRUE(memory.Visit(kFeet, 0, 0, frame));
    memory.MarkDangerous(kFeet, 0, 0);
    struct Arrival {
        int frame;
        bool taken;
    };
    const Arrival arrivals[] = {
        {110, false},  // within a few frames of the first three
        {140, true},   {145, false}, {90, false}, {160, true}, {300, true}, {5000, true},
        {200, true},   {2000, false},  // the eighth visit was the last
    };
    for (const Arrival& arrival : arrivals) {
        EXPECT_EQ(memory.Visit(kFeet, 0, 0, arrival.frame), arrival.taken) << "arriving at frame " << arrival.frame;
    }
}

TEST_F(SearchMemoryTest, ASearchStartingAgainForgetsVisitsAndDangers) {
    memory.MarkDangerous(kFeet, 0, 0);
    for (int frame : {100, 200, 300, 400, 500, 600, 700, 800}) ASSERT_TRUE(memory.Visit(kFeet, 0, 0, frame));
    ASSERT_FALSE(memory.Visit(kFeet, 0, 0, 900));
    memory.ForgetSpots();
    for (int frame : {100, 100, 100}) EXPECT_TRUE(memory.Visit(kFeet, 0, 0, frame));
    // No longer dangerous: a fourth visit is refused even at another moment.
    EXPECT_FALSE(memory.Visit(kFeet, 0, 0, 900));
}

}  // namespace
