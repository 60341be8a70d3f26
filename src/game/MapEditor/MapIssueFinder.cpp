/*
 * Counts the entrance and exit tiles of one named layer and turns the counts into a verdict with
 * an issue type. Both checks rest on Count, which scans the whole extent of the layer on each
 * call; nothing is cached, so the answer follows the tiles as they are now.
 */
#include "game/MapEditor/MapIssueFinder.h"

#include "engine/Core/Reflector.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"

void MapIssueFinder::Reflect(gv::Reflector& r) {
    r.Field("m_tilemapName", m_tilemapName);
    r.Field("m_entranceTileId", m_entranceTileId);
    r.Field("m_exitTileId", m_exitTileId);
}

MapIssueFinder::Counts MapIssueFinder::Count(const gv::TilemapGroup& tilemapGroup) const {
    Counts counts;
    const gv::TilemapLayer* layer = tilemapGroup.FindLayer(m_tilemapName);
    if (!layer || !layer->HasExtent()) return counts;
    // 64-bit bounds: an extent may end at the largest 32-bit coordinate.
    for (int64_t y = layer->minY(); y <= layer->maxY(); ++y) {
        for (int64_t x = layer->minX(); x <= layer->maxX(); ++x) {
            const int tileId = gv::TileData::TileIdOf(layer->GetTile(static_cast<int32_t>(x), static_cast<int32_t>(y)));
            counts.entrances += tileId == m_entranceTileId ? 1 : 0;
            counts.exits += tileId == m_exitTileId ? 1 : 0;
        }
    }
    return counts;
}

bool MapIssueFinder::CheckMap(const gv::TilemapGroup& tilemapGroup, IssueType& issueType) const {
    const Counts counts = Count(tilemapGroup);
    // Set before the verdict, so that the caller's old value does not survive a passed check.
    issueType = IssueType::None;
    if (counts.entrances > 0 && counts.exits > 0) return true;
    issueType = counts.entrances > 0 ? IssueType::ExitNotFound : IssueType::EntranceNotFound;
    return false;
}

bool MapIssueFinder::CheckEditedMap(const gv::TilemapGroup& tilemapGroup, IssueType& issueType) const {
    if (!CheckMap(tilemapGroup, issueType)) return false;
    // CheckMap has already proved at least one entrance, so any count other than 1 here means two
    // or more.
    if (Count(tilemapGroup).entrances == 1) return true;
    issueType = IssueType::SeveralEntrances;
    return false;
}
