#pragma once
// Starting a level from the menus: the map of a hand-made level travels to the "Game" scene under
// "MapAsset" (the map file's text, read here), a generated level's number to the "Generator" scene;
// either way through the loading scene.

#include <cstdint>
#include <string_view>

#include "game/MapEditor/TextAsset.h"

namespace GVData {
struct LevelItemData;
}

class LevelStart {
public:
    static constexpr std::string_view kFullTypeName = "LevelStart";

    // The map file of a catalogue entry, or none (logged) when it cannot be read.
    static TextAssetRef ReadMap(const GVData::LevelItemData& level);
    // Answers false (and stays) when the level's map cannot be read.
    static bool PlayHandMadeLevel(const GVData::LevelItemData& level);
    static void PlayGeneratedLevel(int32_t levelNumber);
};
