/*
 * Loads the shipped generator content and checks that its parts fit together, then damages one
 * JSON file at a time and checks that the loader refuses it. The damage is done in a scratch copy,
 * so the shipped files are just read. Each fault case goes through the same steps: restore the
 * copy, edit one document, load everything, and compare the file and field named in the error. The
 * fields are written as paths, such as chunkEnemies[1].pattern, so that a content author can find
 * the exact entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Core/LoadError.h"
#include "engine/Platform/TemporaryFolder.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/LevelModuleLoader.h"

namespace {

const std::filesystem::path kAssets = GRIMVALE_SOURCE_ASSETS;

TEST(GeneratorContentTest, ShippedContentLoadsAndCoversEveryLevel) {
    const GeneratorContent content = GeneratorContent::LoadFromAssets(kAssets);
    EXPECT_EQ(content.layout.chunkWidth, 20);
    EXPECT_EQ(content.layout.chunkHeight, 15);
    EXPECT_EQ(content.layout.lineDir, gv::Vec2(1, 0));
    ASSERT_GE(content.levelModules.size(), 5u);
    // Ranges run on without gaps from level 0 to the largest level number.
    int32_t next = 0;
    for (const auto& module : content.levelModules) {
        // Both ends of a range belong to it, so after a range that ends at 4 the next has to start
        // at 5. An overlap fails here just as a gap does.
        EXPECT_EQ(module->levelRange.start, next) << module->name;
        // Adding one to INT32_MAX would overflow, so an open-ended range leaves the value at the
        // maximum.
        next = module->levelRange.end == INT32_MAX ? INT32_MAX : module->levelRange.end + 1;
    }
    EXPECT_EQ(next, INT32_MAX);
    // Later modules make longer, more branched levels with more kinds of danger.
    for (size_t i = 1; i < content.levelModules.size(); ++i) {
        const LevelModule& a = *content.levelModules[i - 1];
        const LevelModule& b = *content.levelModules[i];
        // The length limit has to grow with each module, while the seed probability and the number
        // of enemy entries may also stay the same.
        EXPECT_GT(b.mainLine.lengthRange.end, a.mainLine.lengthRange.end) << b.name;
        EXPECT_GE(b.mainLine.seedProbability, a.mainLine.seedProbability) << b.name;
        EXPECT_GE(b.chunkEnemies->size(), a.chunkEnemies->size()) << b.name;
    }
    // Every brush that brings an object names a template that exists (placeholders for now).
    for (const auto& brush : content.brushes->brushes()) {
        // Brushes without an object name no template, so there is no file to look for.
        if (brush->HasTileObject()) {
            EXPECT_TRUE(std::filesystem::exists(kAssets / "templates" / (brush->tileObjectTemplate + ".json")))
                << brush->name;
        }
    }
}

class ContentFaultTest : public ::testing::Test {
protected:
    // A fresh copy of the shipped content.
    void SetUp() override {
        // The fault test calls SetUp again for each case, so the folders may already exist. They
        // are removed first because a plain recursive copy fails on files that are already there,
        // and a leftover edit would spoil the next case.
        std::filesystem::remove_all(folder / "generator");
        std::filesystem::remove_all(folder / "tiles");
        std::filesystem::copy(kAssets / "generator", folder / "generator", std::filesystem::copy_options::recursive);
        std::filesystem::copy(kAssets / "tiles", folder / "tiles", std::filesystem::copy_options::recursive);
    }

    // Rewrites one file with `edit` applied and answers the error the loader gives.
    template <class Edit>
    gv::LoadError Broken(const std::string& file, Edit edit) {
        nlohmann::json document;
        std::ifstream(folder / file) >> document;
        edit(document);
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the loader opens the file.
        std::ofstream(folder / file) << document.dump();
        try {
            GeneratorContent::LoadFromAssets(folder);
        } catch (const gv::LoadError& e) {
            // Just LoadError is caught: another kind of exception would escape and fail the test,
            // which is wanted since the loader has to report faults in this form.
            return e;
        }
        ADD_FAILURE() << "content loaded despite the fault in " << file;
        // Reached when the load succeeded. The failure is already recorded, and the blank error
        // lets the remaining cases run.
        return gv::LoadError("", "", "", "");
    }
    // Has to stay above `folder`, which is initialised from it.
    gv::test::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
};

TEST_F(ContentFaultTest, NamesTheFileAndTheField) {
    struct Case {
        const char* file;
        void (*edit)(nlohmann::json&);
        const char* field;
    };
    // Some edits break the form, such as a missing member. Others leave well-formed values that
    // fail against the rest of the content, such as a brush id or a pattern name that does not
    // exist.
    const Case cases[] = {
        {"generator/Generator.json", [](nlohmann::json& d) { d["groundId"] = 999; }, "groundId"},
        {"generator/Generator.json", [](nlohmann::json& d) { d["layers"].erase(2); }, "layers"},  // no Ground
        {"generator/Generator.json", [](nlohmann::json& d) { d["maxVerticalChunks"] = -1; }, "maxVerticalChunks"},
        {"generator/Generator.json", [](nlohmann::json& d) { d["levelModules"] = nlohmann::json::array(); }, "levelModules"},
        {"generator/Generator.json", [](nlohmann::json& d) { d["seeed"] = 1; }, "seeed"},
        {"generator/patterns/ground.json",
         [](nlohmann::json& d) { d["patterns"][0]["layerNameAfter"] = "Lava"; }, "layerNameAfter"},
        {"generator/patterns/enemies.json",
         [](nlohmann::json& d) {
             // Two by two cells need four ids, and three are given.
             d["patterns"][0]["after"] = {{"width", 2}, {"height", 2}, {"tileIds", {1, 2, 3}}};
         },
         "after.tileIds"},
        {"generator/modules/02-laser-halls.json",
         [](nlohmann::json& d) { d["chunkEnemies"][1]["pattern"] = "Dragon"; }, "chunkEnemies[1].pattern"},
        {"generator/modules/02-laser-halls.json",
         [](nlohmann::json& d) { d["chunkGround"][0]["chunkType"] = {"Normal", "Cave"}; }, "chunkGround[0].chunkType"},
        {"generator/modules/00-first-descent.json",
         [](nlohmann::json& d) { d["mainLine"].erase("seedProbability"); }, "mainLine.seedProbability"},
        {"generator/modules/00-first-descent.json",
         [](nlohmann::json& d) { d["subLine"]["fullConnectionProbability"] = 1.5; }, "subLine.fullConnectionProbability"},
        {"tiles/brushes.json", [](nlohmann::json& d) { d["brushes"][3]["tile"] = {{"rule", "mosaic"}}; }, "tile.rule"},
    };
    for (const Case& c : cases) {
        SetUp();
        const gv::LoadError error = Broken(c.file, c.edit);
        // The error may carry the full path of the scratch copy, so the relative name is searched
        // for instead of compared.
        EXPECT_NE(error.file().find(c.file), std::string::npos) << error.what();
        EXPECT_EQ(error.field(), c.field) << error.what();
    }
    // Without a fresh copy the last case's fault would still be there and could cause the expected
    // error by itself.
    SetUp();
    std::ofstream(folder / "generator/modules/03-missile-deep.json") << "{ not json";
    // Text that is not JSON at all has to arrive as a LoadError too, not as the JSON library's own
    // exception.
    EXPECT_THROW(GeneratorContent::LoadFromAssets(folder), gv::LoadError);
}

}  // namespace
