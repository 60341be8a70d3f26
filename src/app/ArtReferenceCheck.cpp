/*
 * Looks up the sprite names used by rig attachments and fixed brushes in an atlas and turns each
 * miss into a line of text. CheckAssets loads the two content files and passes them to CheckRig
 * and CheckBrushes, which keep no state and also work on data already in memory. An empty result
 * means nothing was missing in what loaded, not that both files loaded.
 */
#include "app/ArtReferenceCheck.h"

#include "engine/Core/LoadError.h"
#include "engine/Core/Resources.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "game/Player/CharacterLook.h"

namespace gv {

namespace {

constexpr const char* kBrushesFile = "tiles/brushes.json";

std::string Missing(const std::string& name) { return "no sprite named '" + name + "' in the art atlas"; }

}  // namespace

std::vector<std::string> ArtReferenceCheck::CheckRig(const SkeletonData& rig, const TextureAtlas& atlas,
                                                     const std::string& file) {
    std::vector<std::string> problems;
    for (const auto& [skinName, skin] : rig.skins) {
        for (const auto& [key, attachment] : skin.attachments()) {
            // Index 0 is a valid sprite; only a negative result means the name is absent.
            if (atlas.Find(attachment.region) >= 0) continue;
            const auto& [slot, name] = key;
            // A slot index outside the rig, such as -1 or slots.size(), is shown as "?" so the
            // missing sprite is still reported. The sign is tested before the cast to an unsigned
            // type.
            const std::string slotName =
                slot >= 0 && static_cast<size_t>(slot) < rig.slots.size() ? rig.slots[static_cast<size_t>(slot)].name : "?";
            problems.push_back(file + ": skin '" + skinName + "': slot '" + slotName + "': attachment '" + name +
                               "': " + Missing(attachment.region));
        }
    }
    return problems;
}

std::vector<std::string> ArtReferenceCheck::CheckBrushes(const TileBrushSet& brushes, const TextureAtlas& atlas,
                                                         const std::string& file) {
    std::vector<std::string> problems;
    for (const auto& brush : brushes.brushes()) {
        // The ground draws from its own quarter pictures, whatever its name.
        if (brush->rule != TileBrush::TileRule::Fixed) continue;
        // The renderer supplies the name, so the naming rule is not repeated here.
        const std::string sprite = TilemapRenderer::SpriteNameForBrush(*brush);
        if (atlas.Find(sprite) < 0)
            problems.push_back(file + ": brush " + std::to_string(brush->id) + " '" + brush->name + "': " + Missing(sprite));
    }
    return problems;
}

std::vector<std::string> ArtReferenceCheck::CheckAssets(const TextureAtlas& atlas) {
    std::vector<std::string> problems;
    try {
        const std::string rigFile = Resources::PathOf(CharacterLook::kRigPath).string();
        problems = CheckRig(*SkeletonLoader::LoadFile(rigFile), atlas, rigFile);
    } catch (const LoadError&) {
        // A rig that does not load is reported by the character parts check.
    }
    // A separate try block, so a rig that fails to load does not stop the brushes from being
    // checked.
    try {
        const std::string brushesFile = Resources::PathOf(kBrushesFile).string();
        for (std::string& problem : CheckBrushes(*TileBrushSet::LoadFile(brushesFile), atlas, brushesFile))
            problems.push_back(std::move(problem));
    } catch (const LoadError&) {
        // Brushes that do not load are reported with the generator's content.
    }
    return problems;
}

}  // namespace gv
