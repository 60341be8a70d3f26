/*
 * Turns linked key and door objects into pairs of cells and back, on one named layer of a tilemap
 * group. Collecting makes two passes: a scan that notes keys and doors, then a match by door
 * pointer. Applying goes from cells to components and links those. A missing layer gives an empty
 * list or zero.
 */
#include "game/MapEditor/KeyDoorLoader.h"

#include "game/MapEditor/TileObjectScan.h"

#include <unordered_map>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/World/Environment/Door.h"
#include "game/World/Environment/Key.h"

namespace MapEditor {

using namespace tileScan;


void KeyDoorLoader::Reflect(gv::Reflector& r) {
    r.Field("m_keyTileId", m_keyTileId);
    r.Field("m_doorTileId", m_doorTileId);
    r.Field("m_tilemapName", m_tilemapName);
}

std::vector<KeyDoorLink> KeyDoorLoader::GetKeyDoorLinks(const gv::TilemapGroup& tilemapGroup) const {
    std::vector<KeyDoorLink> links;
    const gv::TilemapLayer* layer = tilemapGroup.FindLayer(m_tilemapName);
    if (!layer) return links;
    // Keys wait here until the scan ends, since a key may be met before its door.
    std::vector<std::pair<gv::Vec2i, const Door*>> keys;
    std::unordered_map<const Door*, gv::Vec2i> doorCells;
    ScanLayer(*layer, [&](gv::Vec2i cell, uint32_t word) {
        if (!HasTileId(word, m_keyTileId) && !HasTileId(word, m_doorTileId)) return;
        gv::GameObject* object = layer->GetTileObject(cell);
        if (!object) return;
        if (HasTileId(word, m_keyTileId)) {
            if (const Key* key = object->GetComponent<Key>()) keys.emplace_back(cell, key->GetDoor());
        }
        if (HasTileId(word, m_doorTileId)) {
            if (const Door* door = object->GetComponent<Door>()) doorCells.emplace(door, cell);
        }
    });
    for (const auto& [keyCell, door] : keys) {
        if (!door) continue;
        const auto found = doorCells.find(door);
        // A door that was not met on this layer yields no link.
        if (found != doorCells.end()) links.push_back({keyCell, found->second});
    }
    return links;
}

size_t KeyDoorLoader::ApplyKeyDoorLinks(const gv::TilemapGroup& tilemapGroup,
                                        const std::vector<KeyDoorLink>& keyDoorLinks) const {
    const gv::TilemapLayer* layer = tilemapGroup.FindLayer(m_tilemapName);
    if (!layer) return 0;
    size_t applied = 0;
    for (const KeyDoorLink& link : keyDoorLinks) {
        Key* key = TileComponent<Key>(*layer, link.keyPosition, m_keyTileId);
        Door* door = TileComponent<Door>(*layer, link.doorPosition, m_doorTileId);
        // Both parts are looked up before linking, so a failing link changes nothing while earlier
        // ones stay: with the second of three bad, the answer is 1.
        if (!key || !door) break;
        key->LinkDoor(door);
        ++applied;
    }
    return applied;
}

}  // namespace MapEditor
