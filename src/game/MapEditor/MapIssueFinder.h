#pragma once
// Tells whether a map can be played: its entrance and exit tiles must both be on the scanned layer.
// Tiles are recognised by the tile id bits of the word only (never by brush), so the editor's items
// and hand-made levels carry the entrance and exit tile ids in their words. Settings set in the scene.

#include <string>

#include "game/MapEditor/IssueType.h"

namespace gv {
class Reflector;
class TilemapGroup;
}

class MapIssueFinder {
public:
    // Answers true when both are there; otherwise false with the missing one (the entrance when both
    // are missing, and also when the layer is missing or empty).
    bool CheckMap(const gv::TilemapGroup& tilemapGroup, IssueType& issueType) const;
    // The editor's check before test play and saving: CheckMap, and no more than one entrance
    // (SeveralEntrances).
    bool CheckEditedMap(const gv::TilemapGroup& tilemapGroup, IssueType& issueType) const;

    void Reflect(gv::Reflector& r);

    std::string m_tilemapName;
    int m_entranceTileId = 0;
    int m_exitTileId = 0;

private:
    struct Counts {
        int entrances = 0;
        int exits = 0;
    };
    // Entrance and exit cells of the scanned layer; none when it is missing or empty.
    Counts Count(const gv::TilemapGroup& tilemapGroup) const;
};
