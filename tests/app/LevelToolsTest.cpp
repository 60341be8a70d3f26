/*
 * Runs the game's program as a command-line tool and judges its `generate` and `render` commands
 * from outside, by exit status, written files and printed text. Status 0 means the work was done,
 * 1 that an input file was refused, and 2 that the arguments were. The dump of `generate` also
 * feeds `render`, which ties the two commands to one map format. Tests that write files do so in a
 * temporary folder of their own, so none relies on another's output or order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace {

using gv::test::ReadAll;
using gv::test::RunGrimvale;

// One level and seed is run three times, twice into a file and once to standard output. Equal
// bytes mean the dump may hold nothing that varies by run, such as a time or its own path.
TEST(LevelToolsTest, GenerateWritesTheSameDumpEveryRun) {
    gv::test::TemporaryFolder folder;
    const auto first = folder / "first.json";
    const auto second = folder / "second.json";
    const auto printed = folder / "printed.json";
    ASSERT_EQ(RunGrimvale("generate --level 120 --seed 7 --out '" + first.string() + "'"), 0);
    ASSERT_EQ(RunGrimvale("generate --level 120 --seed 7 --out '" + second.string() + "'"), 0);
    ASSERT_EQ(RunGrimvale("generate --level 120 --seed 7", printed, "/dev/null"), 0);
    const std::string text = ReadAll(first);
    EXPECT_EQ(text, ReadAll(second));
    EXPECT_EQ(text, ReadAll(printed));

    // ordered_json keeps the keys as they stand in the text; the plain json type would sort them,
    // and the order check below would fail.
    const auto dump = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : dump.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "seed", "settings", "layout", "map"}));
    EXPECT_EQ(dump["level"], 120);
    EXPECT_EQ(dump["seed"], 7);
    // The map holds every layer of the group in group order, each rectangle full of words.
    const auto& layers = dump["map"]["tilemapGroupData"];
    // Must stop the test on a mismatch, since the loop uses the same index in both arrays.
    ASSERT_EQ(layers.size(), dump["settings"]["layers"].size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto& layer = layers[i];
        EXPECT_EQ(layer["name"], dump["settings"]["layers"][i]);
        // Both bounds are inclusive, hence the + 1: minX 0 and maxX 9 make 10 columns.
        const int64_t w = layer["maxX"].get<int64_t>() - layer["minX"].get<int64_t>() + 1;
        const int64_t h = layer["maxY"].get<int64_t>() - layer["minY"].get<int64_t>() + 1;
        EXPECT_EQ(static_cast<int64_t>(layer["tiles"].size()), w * h) << layer["name"];
    }
    EXPECT_EQ(dump["settings"]["mainLine"]["lengthRange"], nlohmann::ordered_json::array({6, 9}));  // the module of 50..149

    // Another seed is another level.
    ASSERT_EQ(RunGrimvale("generate --level 120 --seed 8 --out '" + second.string() + "'"), 0);
    EXPECT_NE(text, ReadAll(second));
}

TEST(LevelToolsTest, RenderDrawsGeneratedLevelsAndMapFiles) {
    gv::test::TemporaryFolder folder;
    const auto picture = folder / "level.png";
    ASSERT_EQ(RunGrimvale("render --level 4 --seed 4 --out '" + picture.string() + "'"), 0);
    EXPECT_EQ(ReadAll(picture).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // The dump's map is a map file: render reads it back.
    const auto dump = folder / "dump.json";
    ASSERT_EQ(RunGrimvale("generate --level 4 --seed 4 --out '" + dump.string() + "'"), 0);
    const auto map = folder / "level.map";
    // The unnamed stream is closed at the end of this statement, so the whole map is on disk
    // before `render` opens it.
    std::ofstream(map) << nlohmann::json::parse(ReadAll(dump))["map"].dump();
    const auto fromMap = folder / "map.png";
    ASSERT_EQ(RunGrimvale("render --map '" + map.string() + "' --out '" + fromMap.string() + "'"), 0);
    EXPECT_EQ(ReadAll(fromMap), ReadAll(picture));

    // The rectangle is 2 x 1 cells but has one word, so the file is refused with 1, not 2: the
    // arguments themselves are fine.
    std::ofstream(map) << R"({"mapName": "x", "tilemapGroupData": [{"name": "Ground", "minX": 0, "minY": 0, "maxX": 1, "maxY": 0, "tiles": [1]}]})";
    EXPECT_EQ(RunGrimvale("render --map '" + map.string() + "' --out '" + fromMap.string() + "'"), 1);
}

// In turn: no seed, a level that is not a number, no output, no source to draw, and two sources at
// once.
TEST(LevelToolsTest, BadArgumentsAreRefused) {
    EXPECT_EQ(RunGrimvale("generate --level 3"), 2);
    EXPECT_EQ(RunGrimvale("generate --level x --seed 1"), 2);
    EXPECT_EQ(RunGrimvale("render --level 3 --seed 3"), 2);  // no --out
    EXPECT_EQ(RunGrimvale("render --out /tmp/never.png"), 2);
    EXPECT_EQ(RunGrimvale("render --level 1 --seed 1 --map a.map --out /tmp/never.png"), 2);
}

// The tools take the levels and seeds the game plays, and say so in a short line: a level past the
// game's last one (whose next level number would wrap) is not built.
TEST(LevelToolsTest, LevelsAndSeedsOutsideTheGamesRangeAreRefusedInAShortMessage) {
    gv::test::TemporaryFolder folder;
    const auto err = folder / "err.txt";
    for (const std::string& command : {std::string("generate"), "render --out '" + (folder / "never.png").string() + "'"}) {
        for (const char* values : {"--level 2147483647 --seed 1", "--level 1000001 --seed 1", "--level 3 --seed 99999999999",
                                  "--level 1e308 --seed 1", "--level -1 --seed 1"}) {
            SCOPED_TRACE(command + " " + values);
            EXPECT_EQ(RunGrimvale(command + " " + values, "/dev/null", err), 2);
            const std::string message = ReadAll(err);
            EXPECT_NE(message.find("must be a whole number from "), std::string::npos) << message;
            // The bound catches a message that writes the value out in full: 1e308 in plain digits
            // is 309 characters long.
            EXPECT_LT(message.size(), 200u) << message;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "never.png"));
}

}  // namespace
