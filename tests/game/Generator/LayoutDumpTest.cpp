/*
 * Checks that a generated layout is written to JSON without loss and in a fixed order. Floats are
 * sent through text and compared bit by bit. For the layout, a generator gets its settings, the
 * shared random stream is seeded, and the result is written into a document that already has
 * members. The parsed text is then compared with the generator's own chunks and connections, while
 * the order of the settings is read from the document before parsing.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Math/Random.h"
#include "game/Generator/Generator.h"
#include "game/Generator/LayoutDump.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

TEST(LayoutDumpTest, FloatsReadBackAsTheSameBinary32) {
    // boundaries and a sweep of bit patterns across all magnitudes
    std::vector<float> values{0.0f, -0.0f, 1.0f, 0.1f, 1.0f / 3.0f, 16777215.0f, 1e-45f, 3.4028235e38f, -2.5e-7f};
    // Starts at the smallest positive bit pattern and stops below 0x7f800000, which is infinity.
    // The step of 1000003 gives 2140 values, from subnormal to huge, and each is also tried with a
    // minus sign.
    for (uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x000F4243u) {
        values.push_back(std::bit_cast<float>(bits));
        values.push_back(-std::bit_cast<float>(bits));
    }
    for (float f : values) {
        ordered_json doc = ordered_json::array({LayoutDump::FloatNumber(f)});
        const json back = json::parse(doc.dump());
        // Stops the test here, since reading a float from something that is not a number would
        // throw.
        ASSERT_TRUE(back[0].is_number()) << doc.dump();
        // Compared as bits because 0.0f == -0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back[0].get<float>()), std::bit_cast<uint32_t>(f)) << doc.dump();
    }
    EXPECT_EQ(ordered_json(LayoutDump::FloatNumber(0.1f)).dump(), "0.1");  // short where that is safe
}

TEST(LayoutDumpTest, WritesSettingsFirstAndTheLayoutInCreationOrder) {
    Generator g;
    GeneratorSettings s;
    s.mainLine = {{5, 6}, 1.0f, 1.0f, 0.0f, 0.0f};
    g.ApplySettings(s);
    // Generate draws from the shared stream, so the seed is set just before it to get the same
    // layout on each run.
    gv::Random::SeedRandom(42);
    g.Generate();

    ordered_json doc = ordered_json::object();
    doc["level"] = 3;
    // Write has to add its members to an existing settings object instead of replacing it, or this
    // one would be lost.
    doc["settings"]["groundId"] = 7;  // written by the tile half before or after
    LayoutDump::Write(g, doc);
    const json back = json::parse(doc.dump());

    std::vector<std::string> keys;
    // Read from `doc`, not from `back`: ordered_json keeps the order of insertion, while plain
    // json sorts its keys and would hide a wrong order.
    for (const auto& [key, value] : doc["settings"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"groundId", "chunkWidth", "chunkHeight", "lineDir", "maxVerticalChunks",
                                              "roomWidth", "roomHeight", "connectionHeight", "chunkTypeProbabilities",
                                              "mainLine", "subLine"}));
    EXPECT_EQ(back["settings"]["mainLine"]["lengthRange"], json::array({5, 6}));
    // Just mainLine was set above, so this is the default table, whose first entry is type 1 with
    // weight 1.
    EXPECT_EQ(back["settings"]["chunkTypeProbabilities"][0], json::parse(R"({"chunkType": 1, "probability": 1})"));

    const json& layout = back["layout"];
    // The sizes must match before the loops below use one index for both lists.
    ASSERT_EQ(layout["chunks"].size(), g.chunks.size());
    ASSERT_EQ(layout["connections"].size(), g.connections.size());
    const auto& entries = g.chunks.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Chunk& c = *entries[i].second;
        // Compared as a whole object, so a member that is missing or added also fails.
        const json expected = {{"x", c.x},
                               {"y", c.y},
                               {"id", c.id},
                               {"chunkType", static_cast<int>(c.chunkType)},
                               {"room", {c.room.x, c.room.y, c.room.width, c.room.height}},
                               {"wireConnection", {c.wireConnection.x, c.wireConnection.y}}};
        EXPECT_EQ(layout["chunks"][i], expected);
    }
    for (size_t i = 0; i < g.connections.size(); ++i) {
        const Connection& c = *g.connections[i];
        // The entry at each index has to match the connection at that index, so the written order
        // is checked along with the values.
        const json& j = layout["connections"][i];
        EXPECT_EQ(j["a"], json::array({c.a->x, c.a->y}));
        EXPECT_EQ(j["b"], json::array({c.b->x, c.b->y}));
        EXPECT_EQ(j["start"], json::array({c.start->x, c.start->y}));
        EXPECT_EQ(j["end"], json::array({c.end->x, c.end->y}));
        EXPECT_EQ(j["connectionType"], static_cast<int>(c.connectionType));
        EXPECT_EQ(j["fullConnection"], c.fullConnection);
        EXPECT_EQ(j["boundsRect"], json::array({c.boundsRect.x, c.boundsRect.y, c.boundsRect.width, c.boundsRect.height}));
    }
    EXPECT_EQ(layout["startChunk"], json::array({0, 0}));
    // The end chunk depends on the random draws, so its position is taken from the generator
    // instead of being written out.
    EXPECT_EQ(layout["endChunk"], json::array({g.endChunk->x, g.endChunk->y}));
    // The first chunk written has the type value 16, the one that the settings tests refuse under
    // the label Entrance.
    EXPECT_EQ(layout["chunks"][0]["chunkType"], 16);
}

}  // namespace
