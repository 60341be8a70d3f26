#pragma once
// The chest links of a map: the id each rewarded chest tile carries, kept in the map file because a
// tile holds no number. Chests are tiles of one layer recognised by their tile id; the objects the
// layer creates for them carry AdsChest.

#include <string>
#include <vector>

#include "game/MapEditor/MapData.h"

namespace gv {
class Reflector;
class TilemapGroup;
}  // namespace gv

namespace MapEditor {

class ChestLoader {
public:
    void Reflect(gv::Reflector& r);

    // One link per chest tile, with the id its chest object carries, in scan order.
    std::vector<ChestLink> GetChestLinks(const gv::TilemapGroup& tilemapGroup) const;
    // Links in file order; the pass stops at the first link without a chest. Answers how many were
    // applied.
    size_t ApplyChestLinks(const gv::TilemapGroup& tilemapGroup, const std::vector<ChestLink>& chestLinks) const;

    int m_chestTileId = 0;
    std::string m_tilemapName;
};

}  // namespace MapEditor
