/*
 * Checks how pattern documents become patterns that can be looked up by name, and how bad ones are
 * refused. A library is built from a brush set and a list of layer names, then parses JSON in
 * which a legend maps characters to brush names, and the text rows or raw words of each pattern
 * become tile words. Refusals arrive as LoadError, whose file, field and object path must point at
 * the faulty place. The last test works on a ChunkPattern directly, without a library: its type
 * mask and its before and after tile arrays.
 */
#include <gtest/gtest.h>

#include "engine/Core/LoadError.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "game/Generator/ChunkPattern.h"
#include "game/Generator/PatternLibrary.h"

using gv::TileData;

namespace {

// The ids have a gap on purpose of use: a legend names brushes, and the tile word is built from
// the brush's id, not its place in the list.
std::shared_ptr<const gv::TileBrushSet> Brushes() {
    return gv::TileBrushSet::Parse(nlohmann::json::parse(R"({"version": 1, "brushes": [
        {"id": 1, "name": "Ground"}, {"id": 8, "name": "Spikes"}]})"),
                                   "brushes.json");
}

// Patterns may name just these layers, which is why "Roof" is refused below.
PatternLibrary Library() { return PatternLibrary(Brushes(), {"Ground", "Enemies"}); }

TEST(PatternLibraryTest, ReadsLegendRowsTopFirstAndRawWords) {
    PatternLibrary library = Library();
    library.Parse(nlohmann::json::parse(R"({"version": 1, "legend": {".": null, "#": "Ground", "^": "Spikes"},
        "patterns": [
          {"name": "Strip", "layerNameBefore": "Ground", "layerNameAfter": "Enemies", "maxCount": 2,
           "before": {"rows": ["...", "###"]}, "after": {"width": 1, "height": 1, "tileIds": [7]}, "offset": [1, 1]}]})"),
                  "ground.json");
    auto strip = library.Find("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->before.width, 3);
    EXPECT_EQ(strip->before.height, 2);
    EXPECT_EQ(strip->before.WordAt(0, 0), TileData::BrushTile(1));  // the bottom row is the last text row
    // Column 2 of the upper row, "...", whose legend entry is null and therefore reads as the
    // empty word.
    EXPECT_EQ(strip->before.WordAt(2, 1), TileData::kEmptyWord);
    // Raw words bypass the legend: 7 is stored as written.
    EXPECT_EQ(strip->after.tileIds, std::vector<uint32_t>{7});
    EXPECT_EQ(strip->offset, gv::Vec2i(1, 1));
    EXPECT_EQ(strip->maxCount, 2);
    EXPECT_EQ(library.Find("Nothing"), nullptr);
}

TEST(PatternLibraryTest, RefusesBadPatternsNamingFileAndField) {
    // Holds the valid remainder of a pattern and leaves out the name and `before`, so each case
    // can break or omit those. The two layer name cases spell out the whole pattern instead, since
    // this text already contains both names.
    const std::string good = R"("layerNameBefore": "Ground", "layerNameAfter": "Ground", "after": {"rows": ["#"]})";
    struct Case {
        std::string pattern;
        const char* field;
    };
    // Each case has one fault, so the reported field is unambiguous. A 2 x 2 pattern needs 4 words
    // and gets 3; the second row is shorter than the first; `x` is not in the legend; rows and
    // tileIds together are refused. An offset of 2000000000 fits in 32 bits and is still out of
    // range.
    const Case cases[] = {
        {R"({"name": "A", "before": {"width": 2, "height": 2, "tileIds": [1, 2, 3]}, )" + good + "}", "before.tileIds"},
        {R"({"name": "A", "before": {"rows": ["..", "."]}, )" + good + "}", "before.rows[1]"},
        {R"({"name": "A", "before": {"rows": ["x"]}, )" + good + "}", "before.rows[0]"},
        {R"({"name": "A", "before": {"rows": []}, )" + good + "}", "before"},
        {R"({"name": "A", "before": {"rows": ["."], "tileIds": []}, )" + good + "}", "before"},
        {R"({"name": "A", "before": {"rows": ["."]}, "layerNameBefore": "Roof", "layerNameAfter": "Ground", "after": {"rows": ["#"]}})",
         "layerNameBefore"},
        {R"({"name": "A", "before": {"rows": ["."]}, "layerNameBefore": "Ground", "after": {"rows": ["#"]}})",
         "layerNameAfter"},
        {R"({"name": "A", )" + good + "}", "before"},
        {R"({"before": {"rows": ["."]}, )" + good + "}", "name"},
        {R"({"name": "A", "radius": -1, "before": {"rows": ["."]}, )" + good + "}", "radius"},
        {R"({"name": "A", "offset": [1], "before": {"rows": ["."]}, )" + good + "}", "offset"},
        {R"({"name": "A", "offset": [0, 2000000000], "before": {"rows": ["."]}, )" + good + "}", "offset"},
        {R"({"name": "A", "expand": [-300, 0], "before": {"rows": ["."]}, )" + good + "}", "expand"},
        {R"({"name": "A", "before": {"rows": [")" + std::string(65, '.') + R"("]}, )" + good + "}", "before"},
        {R"({"name": "A", "spacing": 3, "before": {"rows": ["."]}, )" + good + "}", "spacing"},
    };
    for (const Case& c : cases) {
        const std::string document =
            R"({"version": 1, "legend": {".": null, "#": "Ground"}, "patterns": [)" + c.pattern + "]}";
        // A new library for each case keeps the repeated name "A" from clashing with an earlier
        // one.
        PatternLibrary library = Library();
        try {
            library.Parse(nlohmann::json::parse(document), "bad.json");
            // Without this, a document that parsed without an exception would pass unnoticed.
            ADD_FAILURE() << "accepted " << c.pattern;
        } catch (const gv::LoadError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.field(), c.field) << c.pattern << " -> " << e.what();
        }
    }

    PatternLibrary library = Library();
    // The legend is checked even when no pattern uses it: no brush is called "Lava".
    EXPECT_THROW(library.Parse(nlohmann::json::parse(R"({"version": 1, "legend": {"#": "Lava"}, "patterns": []})"), "x.json"),
                 gv::LoadError);
    const std::string twice = R"({"version": 1, "legend": {".": null}, "patterns": [
        {"name": "A", "layerNameBefore": "Ground", "layerNameAfter": "Ground", "before": {"rows": ["."]}, "after": {"rows": ["."]}},
        {"name": "A", "layerNameBefore": "Ground", "layerNameAfter": "Ground", "before": {"rows": ["."]}, "after": {"rows": ["."]}}]})";
    try {
        library.Parse(nlohmann::json::parse(twice), "twice.json");
        ADD_FAILURE();
    } catch (const gv::LoadError& e) {
        // Indexes count from 0, so the second of the two patterns is the one blamed, with its name
        // added.
        EXPECT_EQ(e.objectPath(), "patterns[1] 'A'");
        EXPECT_EQ(e.field(), "name");
    }
}

}  // namespace

namespace {

TEST(PatternAssetTest, EditingOperationsAndChunkMask) {
    ChunkPattern pattern;
    // The type is a bit mask here: 17 = 16 + 1 sets bits 0 and 4, and those bit positions are what
    // comes back.
    pattern.chunkType = static_cast<ChunkType>(17);
    EXPECT_EQ(pattern.ReturnSelectedElements(), (std::vector<int>{0, 4}));
    pattern.chunkType = static_cast<ChunkType>(63 | 64);  // bits past the six types are not types
    EXPECT_EQ(pattern.ReturnSelectedElements().size(), 6u);

    EXPECT_EQ(pattern.before.tileIds.size(), 9u);  // 3 x 3, empty, when new
    pattern.before.width = 2;
    pattern.before.height = 1;
    // Brings the array in line with the new size: 2 x 1 gives two empty words.
    pattern.before.Rebuild();
    EXPECT_EQ(pattern.before.tileIds, (std::vector<uint32_t>{TileData::kEmptyWord, TileData::kEmptyWord}));
    pattern.before.tileIds = {5, 6};
    pattern.CopyTileIds();  // into the longer 3 x 3 array: as many as the shorter one holds
    EXPECT_EQ(pattern.after.tileIds[0], 5u);
    EXPECT_EQ(pattern.after.tileIds[1], 6u);
    EXPECT_EQ(pattern.after.tileIds[2], TileData::kEmptyWord);
    // Empties `after` at its own size of 9 and leaves the length of `before` at 2.
    pattern.Reset();
    EXPECT_EQ(pattern.after.tileIds, std::vector<uint32_t>(9, TileData::kEmptyWord));
    EXPECT_EQ(pattern.before.tileIds.size(), 2u);
}

}  // namespace
