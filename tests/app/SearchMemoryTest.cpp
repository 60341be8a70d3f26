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
    EXPECT_TRUE(memory.Visit(kFeet, 0, 0, 100, false));
    EXPECT_TRUE(memory.Visit(kFeet, 0, 0, 100, false));
    EXPECT_TRUE(memory.Visit(kFeet, 0, 0, 400, false));
    EXPECT_FALSE(memory.Visit(kFeet, 0, 0, 900, true));
    // Clinging to a wall there, or there after a key, is another spot.
    EXPECT_TRUE(memory.Visit(kFeet, 1, 0, 900, false));
    EXPECT_TRUE(memory.Visit(kFeet, 0, 1, 900, false));
}

// Where the character can die, arriving after a wait at another moment of the hazard's beat is worth
// a try; arriving at nearly the same moment again, or without having waited, is not, and the visits
// stay bounded.
TEST_F(SearchMemoryTest, ADangerousSpotTakesFurtherVisitsOnlyAfterAWaitAtOtherMoments) {
    for (int frame : {100, 101, 102}) ASSERT_TRUE(memory.Visit(kFeet, 0, 0, frame, false));
    EXPECT_FALSE(memory.Visit(kFeet, 0, 0, 300, true)) << "not known to be dangerous yet";
    memory.MarkDangerous(kFeet, 0, 0);
    struct Arrival {
        int frame;
        bool retimed;
        bool taken;
    };
    const Arrival arrivals[] = {
        {110, true, false},  // within a few frames of the first three
        {140, false, false},  // not after a wait: the moves before it already arrived this way
        {140, true, true},    {145, true, false}, {90, true, false}, {160, true, true}, {300, true, true},
        {5000, true, true},   {200, true, true},  {2000, true, false},  // the eighth visit was the last
    };
    for (const Arrival& arrival : arrivals) {
        EXPECT_EQ(memory.Visit(kFeet, 0, 0, arrival.frame, arrival.retimed), arrival.taken)
            << "arriving at frame " << arrival.frame << (arrival.retimed ? " after a wait" : "");
    }
}

}  // namespace
