/*
 * Feeds argument lists to PlayCommand through CLI11 and checks the PlayOptions that come out. A
 * list can be refused at two points: CLI11 throws while parsing, or ResolveOptions returns false
 * afterwards. Parse turns both into an empty optional, so the tests see that a list was refused
 * but not where.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>

#include "app/PlayCommand.h"

using namespace gv;

namespace {

// Parses the arguments like the executable does; none when they are refused.
std::optional<PlayOptions> Parse(std::vector<std::string> arguments) {
    // The app and the command are new for each call, so no option set by one list carries over
    // into the next.
    CLI::App app;
    PlayCommand play;
    play.Configure(app);
    std::reverse(arguments.begin(), arguments.end());  // CLI11 takes the vector last-first
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError&) {
        return std::nullopt;
    }
    // This comes after parsing, since it works on the parsed values, and before options() is read.
    if (!play.ResolveOptions()) return std::nullopt;
    return play.options();
}

}  // namespace

TEST(PlayCommandTest, OptionsAreReadAndLevelIsAShorthandForTheGeneratedLevelScene) {
    std::optional<PlayOptions> options =
        Parse({"--headless", "--level", "3", "--seed", "-5", "--frames", "10", "--fixed-dt", "0.02", "--mail",
               "Coins=7", "--mail", "Name=Maps\\a b.map", "--record-audio", "run.wav"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->recordAudioFile, "run.wav");
    EXPECT_EQ(options->scene, "Generator");
    EXPECT_EQ(options->seed, -5);
    EXPECT_EQ(options->frames, 10);
    EXPECT_DOUBLE_EQ(*options->fixedDeltaSeconds, 0.02);
    // The shorthand contributes the first two entries, ahead of those given with --mail, so
    // --level 3 and two --mail options make four.
    ASSERT_EQ(options->mail.size(), 4u);
    EXPECT_EQ(options->mail[0].key, "isGenerator");
    EXPECT_EQ(options->mail[0].value, StartMail::Value(true));
    EXPECT_EQ(options->mail[1].key, "LevelNumber");
    EXPECT_EQ(options->mail[1].value, StartMail::Value(3));
    // The text after the equals sign becomes an integer when it reads as one, as in Coins=7;
    // otherwise it stays a string with its spaces and backslash untouched.
    EXPECT_EQ(options->mail[2].value, StartMail::Value(7));
    EXPECT_EQ(options->mail[3].value, StartMail::Value(std::string("Maps\\a b.map")));
}

TEST(PlayCommandTest, UnsetOptionsStayUnset) {
    std::optional<PlayOptions> options = Parse({"--scene", "Menu"});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->scene, "Menu");
    // This tests whether the optionals hold a value, so an explicit 0 would count as set.
    EXPECT_FALSE(options->level || options->seed || options->frames || options->fixedDeltaSeconds);
    EXPECT_TRUE(options->mail.empty());
}

TEST(PlayCommandTest, ContradictoryOrOutOfRangeOptionsAreRefused) {
    // Each case needs at least two arguments, because the failure message prints the first two.
    // The seed 4294967296 is 2 to the power 32, one more than 32 bits can hold.
    const std::vector<std::vector<std::string>> cases = {
        {"--scene", "Menu", "--seed", "4"},
        {"--fixed-dt", "0"},
        {"--frames", "-2"},
        {"--level", "-1"},
        {"--seed", "4294967296"},
        {"--mail", "NoValue"},
        {"--record-audio", "run.wav"},  // a windowed run is heard, not recorded
    };
    for (const auto& arguments : cases) EXPECT_FALSE(Parse(arguments)) << arguments[0] << " " << arguments[1];
}
