/*
 * Tests that misspelt picture names are caught in object templates and scenes, in the attachments
 * of a rig's skins and in tile brushes. The first test writes small asset files, and an
 * ArtNameCheck gathers the bad sprite names while ObjectFileCheck goes through those files. The
 * other two build a rig or a brush set in memory and hand it straight to ArtReferenceCheck. Names
 * are looked up in the shared art atlas, so the correctly spelt ones used here must stay in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ArtReferenceCheck.h"
#include "app/GameStart.h"
#include "engine/Core/ArtNameCheck.h"
#include "engine/Core/ObjectFileCheck.h"
#include "engine/Core/TempAssets.h"
#include "game/Art/ArtAtlas.h"

using namespace gv;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Ends each entry with a newline, so an empty list gives "" and one string comparison checks the
// number, order and wording of the entries together.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Misspelt sprites in the kinds of field that name one: a sprite renderer, a nested list of
// background layers and an interface image; the right names and an empty image (a plain
// rectangle) pass. The scene also builds the template, whose slip is still reported once.
TEST(ArtReferenceCheckTest, EveryMisspeltSpriteOfTemplatesAndScenesIsReportedWithItsPlace) {
    PrepareContent();
    TempAssets assets;
    assets.Write("templates/Crate.json", R"({"name": "Crate", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "tile/crat"}}],
      "children": [{"name": "Sparks", "components": [{"type": "ParticleEmitter", "fields": {"sprite": "fx/spark"}}]},
                   {"name": "Back", "components": [{"type": "ParallaxBackground", "fields": {"layers": [
                       {"sprite": "bg/wall_far"}, {"sprite": "bg/wal_mid"}]}}]}]})");
    assets.Write("scenes/Menu.json", R"({"name": "Menu", "objects": [{"template": "Crate"},
        {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "ui/buton"}}]},
        {"name": "Plain", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": ""}}]}]})");
    const TextureAtlas& atlas = ArtAtlas::Shared();
    // Must exist before CheckAll runs, since it gathers names during that call; a negative index
    // from Find means the atlas lacks the name.
    ArtNameCheck check([&](std::string_view name) { return atlas.Find(name) >= 0; });

    // Nothing else is wrong with the files: they still build.
    EXPECT_EQ(Lines(ObjectFileCheck::CheckAll()), "");
    const std::vector<std::string>& problems = check.problems();
    // The three are tile/crat, bg/wal_mid and ui/buton. Crate is met both as its own file and
    // through Menu.json, so counting its slip each time would give four.
    EXPECT_EQ(problems.size(), 3u) << Lines(problems);
    EXPECT_TRUE(Has(problems, "Crate.json: object 'Crate': field 'SpriteRenderer.sprite': no sprite named 'tile/crat'"))
        << Lines(problems);
    EXPECT_TRUE(Has(problems, "object 'Crate/Back': field 'ParallaxBackground.layers[1].sprite': no sprite named "
                              "'bg/wal_mid'"))
        << Lines(problems);
    EXPECT_TRUE(Has(problems, "Menu.json: object 'Button': field 'Image.sprite': no sprite named 'ui/buton'"))
        << Lines(problems);
}

TEST(ArtReferenceCheckTest, RigAttachmentsAndBrushPicturesMustBeInTheAtlas) {
    const TextureAtlas& atlas = ArtAtlas::Shared();
    SkeletonData rig;
    rig.slots.push_back({"head", 0, "head", Color::White()});
    // A reference to the skin inside the rig's own map, so the attachments set below are the ones
    // CheckRig reads.
    Skin& punk = rig.skins.emplace("head/punk", Skin("head/punk")).first->second;
    punk.SetAttachment(0, "head", {"head", "character/punk/head", {}, 0.0f, 1.0f, 1.0f});
    punk.SetAttachment(0, "hat", {"hat", "character/punk/haet", {}, 0.0f, 1.0f, 1.0f});
    // Both attachments sit in slot 0, so the message names slot 'head' even for the hat.
    EXPECT_EQ(Lines(ArtReferenceCheck::CheckRig(rig, atlas, "rig.json")),
              "rig.json: skin 'head/punk': slot 'head': attachment 'hat': no sprite named 'character/punk/haet' in "
              "the art atlas\n");

    // The ground draws from its quarter pictures whatever it is called; a fixed brush shows "tile/<name>".
    auto brushes = TileBrushSet::Parse(nlohmann::json::parse(R"({"version": 1, "brushes": [
        {"id": 1, "name": "Dirt", "tile": {"rule": "neighbours", "tiles": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]}},
        {"id": 2, "name": "Crate", "tile": {"rule": "fixed", "tile": 2}},
        {"id": 3, "name": "Craet", "tile": {"rule": "fixed", "tile": 3}}]})"),
                                       "brushes.json");
    // The name is lower-cased for the lookup: 'Craet' becomes tile/craet, while 'Crate' is found
    // as tile/crate and adds no line.
    EXPECT_EQ(Lines(ArtReferenceCheck::CheckBrushes(*brushes, atlas, "brushes.json")),
              "brushes.json: brush 3 'Craet': no sprite named 'tile/craet' in the art atlas\n");
}

}  // namespace
