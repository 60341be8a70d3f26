#pragma once
// The hand-made level sets as content: assets/maps/sets.json names the layers a level scene has
// (in group order), the entrance and exit the issue finder looks for, the tiles that carry links,
// and each set's folder of NN.map files. The validator and the tools check every map against it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/MapEditor/MapIssueFinder.h"

namespace gv {
class TileBrushSet;
}

class LevelSets {
public:
    static constexpr const char* kFile = "maps/sets.json";
    // The game's brushes, which every map's words must name.
    static constexpr const char* kBrushesFile = "tiles/brushes.json";

    struct Set {
        std::string name;
        // Part of every chest id of the set (see tools/build_maps.py).
        int number = 0;
        std::string folder;
        // The set's map files in play order.
        std::vector<std::filesystem::path> maps;
        // The looks of its levels, in turn: level n (from 1) wears themes[(n - 1) % count]. Empty:
        // the first level theme.
        std::vector<std::string> themes;
        // The theme of the level at `number` (from 1).
        std::string ThemeOfLevel(int number) const;
    };

    // Where keys, doors and chests sit and which tile ids they carry.
    struct Links {
        std::string layer;
        int keyTileId = 0;
        int doorTileId = 0;
        int chestTileId = 0;
    };

    // Throws LoadError naming the file and the field.
    static LevelSets Load(const std::filesystem::path& assets);

    // What is wrong with one map (of the sets, or a player's), empty when nothing is: the format, the
    // size, brushes and tiles the game has, the single entrance and exit, and links that name key,
    // door and chest tiles.
    std::vector<std::string> CheckMap(const std::filesystem::path& file) const;

    std::shared_ptr<const gv::TileBrushSet> brushes;
    std::vector<std::string> layers;
    MapIssueFinder issueFinder;
    Links links;
    std::vector<Set> sets;
    const Set* FindSet(std::string_view name) const;
};
