#pragma once
// The level dump of `grimvale generate`: the generator's settings after the level module was applied,
// the layout, and the built level as a map document, so outside tools can rebuild a level from its
// seed and compare it cell by cell.

#include <nlohmann/json.hpp>

class TilemapGenerator;
namespace gv {
class TilemapGroup;
}

class LevelDump {
public:
    // The whole document for a level built by `generator` (its layer group trimmed on the way).
    static nlohmann::ordered_json Build(int level, int seed, TilemapGenerator& generator);
    // The map document of the group: one entry per layer in group order, each trimmed to the cells
    // that hold a tile; an empty layer is written as minX 0, minY 0, maxX -1, maxY -1, no tiles.
    static nlohmann::ordered_json MapJson(const std::string& mapName, gv::TilemapGroup& group);
};
