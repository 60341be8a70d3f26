#pragma once
// The key-door links of a map: which key tile opens which door tile. Keys and doors are tiles of one
// layer recognised by their tile ids; the objects the layer creates for them carry Key and Door.
// Applying links pairs those objects; collecting reads the pairs back for saving.
//
// Cells are scanned row by row from the bottom, each row left to right.

#include <string>
#include <vector>

#include "game/MapEditor/MapData.h"

namespace gv {
class Reflector;
class TilemapGroup;
}  // namespace gv

namespace MapEditor {

class KeyDoorLoader {
public:
    void Reflect(gv::Reflector& r);

    // One link per key tile whose key opens a door tile of the layer, in scan order.
    std::vector<KeyDoorLink> GetKeyDoorLinks(const gv::TilemapGroup& tilemapGroup) const;
    // Links in file order; the pass stops at the first link whose key or door cell holds no such
    // object (later links are not applied). Answers how many were applied.
    size_t ApplyKeyDoorLinks(const gv::TilemapGroup& tilemapGroup, const std::vector<KeyDoorLink>& keyDoorLinks) const;

    int m_keyTileId = 0;
    int m_doorTileId = 0;
    std::string m_tilemapName;
};

}  // namespace MapEditor
