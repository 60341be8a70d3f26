#pragma once
// Shared by the link loaders: tiles recognised by the tile id bits of their words, and the component
// on the object the layer made for such a tile.

#include <cstdint>

#include "engine/Core/GameObject.h"
#include "engine/Math/Vec2i.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapLayer.h"

namespace MapEditor::tileScan {

inline bool HasTileId(uint32_t word, int tileId) {
    return word != gv::TileData::kEmptyWord && gv::TileData::TileIdOf(word) == tileId;
}

// Calls visit(cell, word) for every cell of the layer's extent in scan order.
template <class Visit>
void ScanLayer(const gv::TilemapLayer& layer, Visit visit) {
    for (int32_t y = layer.minY(); y <= layer.maxY(); ++y) {
        const uint32_t* row = layer.RowSpan(layer.minX(), y, layer.gridWidth());
        for (int32_t x = layer.minX(); x <= layer.maxX(); ++x) {
            visit(gv::Vec2i{x, y}, row ? row[x - layer.minX()] : layer.GetTile(x, y));
        }
    }
}

template <class T>
T* TileComponent(const gv::TilemapLayer& layer, gv::Vec2i cell, int tileId) {
    if (!HasTileId(layer.GetTile(cell), tileId)) return nullptr;
    gv::GameObject* object = layer.GetTileObject(cell);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace MapEditor::tileScan
