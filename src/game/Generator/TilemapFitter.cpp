/*
 * Fills a child layer as the complement of one brush on a parent layer. Awake looks the layers up
 * by name in the object's group, and Replace does nothing until both are set.
 */
#include "game/Generator/TilemapFitter.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Tilemap/TilemapGroup.h"

void TilemapFitter::Reflect(gv::Reflector& r) {
    r.Field("parentBrushID", parentBrushID);
    r.Field("childBrushID", childBrushID);
    r.Field("parent", m_parentLayerName);
    r.Field("child", m_childLayerName);
}

void TilemapFitter::Awake() {
    auto* group = gameObject().GetComponent<gv::TilemapGroup>();
    if (!group) return;
    // An empty name leaves the pointer as it was.
    if (!m_parentLayerName.empty()) parent = group->FindLayer(m_parentLayerName);
    if (!m_childLayerName.empty()) child = group->FindLayer(m_childLayerName);
}

void TilemapFitter::Replace() {
    if (!parent || !child) return;
    // Clearing first also removes child cells outside the parent's bounds, which the loops never
    // visit.
    child->Clear();
    const uint32_t childTile = gv::TileData::BrushTile(childBrushID);
    for (int32_t y = parent->minY(); y <= parent->maxY(); ++y) {
        for (int32_t x = parent->minX(); x <= parent->maxX(); ++x) {
            const bool parentCell = gv::TileData::UnpackedBrushIdOf(parent->GetTile(x, y)) == parentBrushID;
            child->SetTile(x, y, parentCell ? gv::TileData::kEmptyWord : childTile);
        }
    }
    // Done once after the last write, not per cell.
    child->RebuildMeshes();
}
