/*
 * Builds the generated art atlas in memory and checks that a seed reproduces its pixels and that
 * the sprite names asked for here exist in it. The names come from a fixed list, from the ground
 * quarters and from the brush file.
 */
#include "game/Art/ArtAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TileBrushSet.h"

using namespace gv;

namespace {

std::string BrushFile() { return (std::filesystem::path(GRIMVALE_SOURCE_ASSETS) / "tiles" / "brushes.json").string(); }

TEST(ArtAtlasTest, SameSeedSamePixelsAndEveryContentBrushHasAPicture) {
    const TextureAtlas a = ArtAtlas::Build(ArtAtlas::kSeed);
    const TextureAtlas b = ArtAtlas::Build(ArtAtlas::kSeed);
    EXPECT_EQ(a.rgba(), b.rgba());
    // Without this check, a generator that ignored its seed would still pass the equality above.
    EXPECT_NE(ArtAtlas::Build(ArtAtlas::kSeed + 1).rgba(), a.rgba());
    // Find must give 0 or more, so index 0 counts as a picture. The name is printed on failure to
    // show which one is absent.
    for (const char* name : {"pickup/coin", "pickup/module", "pickup/relic", "pickup/key", "pickup/door",
                             "pickup/chest", "pickup/checkpoint", "pickup/exit", "enemy/runner", "enemy/frog",
                             "enemy/drone", "enemy/turret", "enemy/launcher", "enemy/mine", "enemy/barrel",
                             "projectile/bullet", "projectile/missile", "fx/glow", "fx/beam", "bg/wall_far",
                             "character/hero"}) {
        EXPECT_GE(a.Find(name), 0) << name;
    }
    for (GroundQuarter q : {GroundQuarter::Fill, GroundQuarter::HorizontalEdge, GroundQuarter::VerticalEdge,
                            GroundQuarter::OuterCorner, GroundQuarter::InnerCorner}) {
        EXPECT_GE(a.Find(GroundAutotile::SpriteName(q)), 0) << GroundAutotile::SpriteName(q);
    }
    const auto brushes = TileBrushSet::LoadFile(BrushFile());
    for (const auto& brush : brushes->brushes()) {
        // Brushes with the Neighbours rule are passed over, so no single sprite is demanded for
        // them.
        if (brush->rule == TileBrush::TileRule::Neighbours) continue;
        EXPECT_GE(a.Find(TilemapRenderer::SpriteNameForBrush(*brush)), 0) << brush->name;
    }
}

}  // namespace
