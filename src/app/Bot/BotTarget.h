#pragma once
// The level a bot run plays: a generated level (number and seed) or a map file, and how a headless
// run of the game plays that same level again from a script.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayOptions.h"

namespace gv {

struct BotTarget {
    std::optional<int> level;
    int32_t seed = 0;
    // The map file, as given; empty for a generated level.
    std::string mapFile;

    bool IsMap() const { return !mapFile.empty(); }
    // A map is played from the data folder, as the editor's test play plays a user map: the file is
    // copied there and named by this path relative to the folder ("Maps\/NAME.map").
    std::string MapPathInDataFolder() const;
    bool PlaceMapIn(const std::string& dataFolder, std::string& error) const;
    // What the play command would be given to start this level headless.
    PlayOptions ToPlayOptions() const;
    // The command-line arguments (after the executable) that replay `script` on this level, as a
    // list and as one line for a shell; a map must have been placed in `dataFolder`.
    std::vector<std::string> ReplayArgumentList(const std::string& script, const std::string& dataFolder) const;
    std::string ReplayArguments(const std::string& script, const std::string& dataFolder) const;
    // "level 12 seed 12" or "map /path/to/01.map".
    std::string Describe() const;
};

}  // namespace gv
