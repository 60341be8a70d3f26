/*
 * Reads layout settings from JSON and checks the values, the round trip through the dump, and the
 * refusal of unusable content. One valid document serves as the base: tests use it as it is or
 * spoil a single member of a copy, so that the error can be traced to that change. FromJson works
 * on a parsed document and takes a file name for its errors, while LoadFile adds opening and
 * parsing. Both report faults as LoadError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Core/LoadError.h"
#include "game/Generator/GeneratorSettings.h"
#include "game/Generator/LayoutDump.h"

using nlohmann::json;

namespace {

// A label for error messages; no file of this name is opened by these tests.
const char* const kFile = "generator/test.json";

// Gives one chunk type by number and one by name, since both spellings are accepted. The members
// groundId and layers are not layout settings, so the reader has to pass over them without an
// error.
json ValidContent() {
    return json::parse(R"({
        "chunkWidth": 20, "chunkHeight": 15, "lineDir": [1, 0], "maxVerticalChunks": 2,
        "roomWidth": [6, 20], "roomHeight": [5, 15], "connectionHeight": [3, 6],
        "chunkTypeProbabilities": [{"chunkType": 1, "probability": 4}, {"chunkType": "Corridor", "probability": 0.5}],
        "mainLine": {"lengthRange": [6, 14], "middleConnectionProbability": 0.4, "endConnectionProbability": 0.6,
                     "seedProbability": 0.5, "fullConnectionProbability": 0.5},
        "subLine": {"lengthRange": [2, 6], "middleConnectionProbability": 0.3, "endConnectionProbability": 0.5,
                    "seedProbability": 0, "fullConnectionProbability": 0.3},
        "groundId": 1, "layers": ["Ground"]
    })");
}

TEST(GeneratorSettingsTest, ReadsTheLayoutMembersAndLeavesTheRest) {
    const GeneratorSettings s = GeneratorSettings::FromJson(ValidContent(), kFile);
    EXPECT_EQ(s.chunkWidth, 20);
    EXPECT_EQ(s.lineDir, gv::Vec2(1.0f, 0.0f));
    EXPECT_EQ(s.roomWidth, RangeInt(6, 20));  // largest draw 19 fits below 20
    // Stops the test on a wrong count, because the next line reads the second entry.
    ASSERT_EQ(s.chunkTypeProbabilities.size(), 2u);
    EXPECT_EQ(s.chunkTypeProbabilities[1], (ChunkTypeProbability{ChunkType::Corridor, 0.5f}));
    EXPECT_EQ(s.mainLine, (LineGenerationParams{{6, 14}, 0.4f, 0.6f, 0.5f, 0.5f}));
    EXPECT_EQ(s.subLine.lengthRange, RangeInt(2, 6));
}

TEST(GeneratorSettingsTest, DumpedSettingsReadBackUnchanged) {
    GeneratorSettings s = GeneratorSettings::FromJson(ValidContent(), kFile);
    // Neither 0.1, -0.7 nor a third has an exact binary form, so the dump must write enough digits
    // to give back the same float.
    s.lineDir = {0.1f, -0.7f};
    s.mainLine.seedProbability = 1.0f / 3.0f;
    // Going through text and back is the point here: comparing the JSON objects directly would not
    // test the printed digits.
    const json reread = json::parse(LayoutDump::SettingsJson(s).dump());
    EXPECT_EQ(GeneratorSettings::FromJson(reread, kFile), s);
}

TEST(GeneratorSettingsTest, RefusesContentTheGeneratorCannotUse) {
    // `spoil` changes one thing in a valid document, and `field` is the path the error has to
    // name.
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* field;
    };
    // A range excludes its end, so a room width of [6, 21] can give 20, the full chunk width, and
    // is refused where [6, 20] passes. Equal ends give the start, so [15, 15] means a room as tall
    // as its chunk. The value 3 combines the bits 1 and 2, while an entry has to name a single
    // type. 5000000000 does not fit into 32 bits, whose signed maximum is 2147483647.
    const Case cases[] = {
        {"empty table", [](json& j) { j["chunkTypeProbabilities"] = json::array(); }, "chunkTypeProbabilities"},
        {"Entrance", [](json& j) { j["chunkTypeProbabilities"][1]["chunkType"] = 16; },
         "chunkTypeProbabilities[1].chunkType"},
        {"Exit by name", [](json& j) { j["chunkTypeProbabilities"][0]["chunkType"] = "Exit"; },
         "chunkTypeProbabilities[0].chunkType"},
        {"a mask", [](json& j) { j["chunkTypeProbabilities"][0]["chunkType"] = 3; },
         "chunkTypeProbabilities[0].chunkType"},
        {"unknown bit", [](json& j) { j["chunkTypeProbabilities"][0]["chunkType"] = 64; },
         "chunkTypeProbabilities[0].chunkType"},
        {"unknown name", [](json& j) { j["chunkTypeProbabilities"][0]["chunkType"] = "Cave"; },
         "chunkTypeProbabilities[0].chunkType"},
        {"entry without weight", [](json& j) { j["chunkTypeProbabilities"][0].erase("probability"); },
         "chunkTypeProbabilities[0].probability"},
        {"negative vertical limit", [](json& j) { j["maxVerticalChunks"] = -1; }, "maxVerticalChunks"},
        {"room as wide as the chunk", [](json& j) { j["roomWidth"] = {6, 21}; }, "roomWidth"},
        {"room as tall as the chunk", [](json& j) { j["roomHeight"] = {15, 15}; }, "roomHeight"},
        {"negative room", [](json& j) { j["roomHeight"] = {-2, 5}; }, "roomHeight"},
        {"reversed room range", [](json& j) { j["roomWidth"] = {10, 4}; }, "roomWidth"},
        {"zero-width band", [](json& j) { j["connectionHeight"] = {0, 4}; }, "connectionHeight"},
        {"no chunk width", [](json& j) { j.erase("chunkWidth"); }, "chunkWidth"},
        {"zero chunk height", [](json& j) { j["chunkHeight"] = 0; }, "chunkHeight"},
        {"text for a number", [](json& j) { j["mainLine"]["seedProbability"] = "half"; }, "mainLine.seedProbability"},
        {"range of one", [](json& j) { j["subLine"]["lengthRange"] = {2}; }, "subLine.lengthRange"},
        {"fractional size", [](json& j) { j["chunkWidth"] = 20.5; }, "chunkWidth"},
        {"huge size", [](json& j) { j["chunkWidth"] = 5000000000LL; }, "chunkWidth"},
        {"line not an object", [](json& j) { j["subLine"] = 3; }, "subLine"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new valid document, so no earlier fault can trigger the error.
        json content = ValidContent();
        c.spoil(content);
        try {
            GeneratorSettings::FromJson(content, kFile);
            // The loop goes on after a wrong acceptance, so one run shows all the cases that fail.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const gv::LoadError& e) {
            EXPECT_EQ(e.file(), kFile) << c.what;
            // The field is compared in full, including the list index and the enclosing member, so
            // an error that names just the outer object does not pass.
            EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
        }
    }
    // The outermost value has to be an object; an array has no member that could be named, so just
    // the error type is checked.
    EXPECT_THROW(GeneratorSettings::FromJson(json::array(), kFile), gv::LoadError);
}

TEST(GeneratorSettingsTest, LoadsFromAFileAndNamesItInErrors) {
    const auto folder = std::filesystem::temp_directory_path() / "grimvale-generator-settings-test";
    std::filesystem::create_directories(folder);
    const auto good = folder / "good.json";
    const auto bad = folder / "bad.json";
    // Both temporary streams are closed at the end of their statements, before the files are read.
    std::ofstream(good) << ValidContent().dump(2);
    std::ofstream(bad) << "{\"chunkWidth\": 20,";
    // The file name is used for errors and is not part of the settings, so the two results are
    // equal although their names differ.
    EXPECT_EQ(GeneratorSettings::LoadFile(good), GeneratorSettings::FromJson(ValidContent(), kFile));
    // One path holds JSON that breaks off in the middle, the other does not exist. Failing to
    // parse and failing to open have to look the same to the caller: a LoadError with the path.
    for (const auto& path : {bad, folder / "missing.json"}) {
        try {
            GeneratorSettings::LoadFile(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const gv::LoadError& e) {
            EXPECT_EQ(e.file(), path.string());
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
