/*
 * Converts between the chest objects of one tile layer and the list of links stored with a map.
 * GetChestLinks walks the layer and reads ids out; ApplyChestLinks looks up each stored cell and
 * writes the id back. Both find the layer by the same reflected name and chests by the same tile
 * id.
 */
#include "game/MapEditor/ChestLoader.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/MapEditor/TileObjectScan.h"
#include "game/Services/Ads/AdsChest.h"

namespace MapEditor {

using namespace tileScan;

void ChestLoader::Reflect(gv::Reflector& r) {
    r.Field("m_chestTileId", m_chestTileId);
    r.Field("m_tilemapName", m_tilemapName);
}

std::vector<ChestLink> ChestLoader::GetChestLinks(const gv::TilemapGroup& tilemapGroup) const {
    std::vector<ChestLink> links;
    const gv::TilemapLayer* layer = tilemapGroup.FindLayer(m_tilemapName);
    if (!layer) return links;
    ScanLayer(*layer, [&](gv::Vec2i cell, uint32_t word) {
        if (!HasTileId(word, m_chestTileId)) return;
        gv::GameObject* object = layer->GetTileObject(cell);
        // A chest tile with no object, or whose object lacks AdsChest, yields no link.
        if (const AdsChest* chest = object ? object->GetComponent<AdsChest>() : nullptr)
            links.push_back({cell, chest->Id()});
    });
    return links;
}

size_t ChestLoader::ApplyChestLinks(const gv::TilemapGroup& tilemapGroup, const std::vector<ChestLink>& chestLinks) const {
    const gv::TilemapLayer* layer = tilemapGroup.FindLayer(m_tilemapName);
    if (!layer) return 0;
    size_t applied = 0;
    for (const ChestLink& link : chestLinks) {
        AdsChest* chest = TileComponent<AdsChest>(*layer, link.chestPosition, m_chestTileId);
        // With five links and no chest at the third, the answer is 2 and the last two are not
        // tried.
        if (!chest) break;
        chest->SetId(link.chestId);
        ++applied;
    }
    return applied;
}

}  // namespace MapEditor
