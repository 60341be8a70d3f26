#pragma once
// Search-and-replace on tiles: where `before` is found on one layer, `after` is written on a layer,
// limited by how often and how densely it may be applied. Content; read-only during play.

#include <algorithm>
#include <string>

#include "engine/Math/Vec2i.h"
#include "game/Generator/Pattern.h"

class MapPattern {
public:
    // The asset's name, for content references and the level dump.
    std::string name;
    // Shared placement list; patterns with the same non-empty name keep their distance level-wide.
    std::string maskID;
    // Minimum distance to placements in the pattern's own placement list.
    float radius = 0.0f;
    // Minimum distance to placements in the caller's reservation list.
    float reservedRadius = 0.0f;
    // Most placements per element per level; 0 or less is unlimited.
    int maxCount = -1;
    std::string layerNameBefore;
    std::string layerNameAfter;
    Pattern before;
    Pattern after;
    // Where `after` goes relative to the found position.
    gv::Vec2i offset{0, 0};
    // How far the search area reaches beyond the chunk on each side.
    gv::Vec2i expand{0, 0};

    // Editing: both patterns rebuilt, all cells empty.
    void Reset() {
        before.Rebuild();
        after.Rebuild();
    }
    // Editing: before's words into after, as many as the shorter array holds.
    void CopyTileIds() {
        const size_t count = std::min(before.tileIds.size(), after.tileIds.size());
        std::copy_n(before.tileIds.begin(), count, after.tileIds.begin());
    }
};
