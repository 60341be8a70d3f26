#include "game/MapEditor/MapIssueFinder.h"

#include "engine/Core/Reflector.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"

void MapIssueFinder::Reflect(gv::Reflector& r) {
    r.Field("m_tilemapName", m_tilemapName);
    r.Field("m_entranceTileId", m_entranceTileId);
    r.Field("m_exitTileId", m_exitTileId);
}

bool MapIssueFinder::CheckMap(const gv::TilemapGroup& tilemapGroup, IssueType& issueType) const {
    issueType = IssueType::None;
    const gv::TilemapLayer* layer = tilemapGroup.FindLayer(m_tilemapName);
    if (!layer || !layer->HasExtent()) {
        issueType = IssueType::EntranceNotFound;
        return false;
    }
    bool entrance = false;
    bool exit = false;
    // 64-bit bounds: an extent may end at the largest 32-bit coordinate.
    for (int64_t y = layer->minY(); y <= layer->maxY(); ++y) {
        for (int64_t x = layer->minX(); x <= layer->maxX(); ++x) {
            const int tileId = gv::TileData::TileIdOf(layer->GetTile(static_cast<int32_t>(x), static_cast<int32_t>(y)));
            entrance = entrance || tileId == m_entranceTileId;
            exit = exit || tileId == m_exitTileId;
        }
    }
    if (entrance && exit) return true;
    issueType = entrance ? IssueType::ExitNotFound : IssueType::EntranceNotFound;
    return false;
}
