/*
 * Turns a bot target into the two forms that start it: play options for a run inside this process,
 * and command-line arguments that replay a recorded script. Both branch on IsMap and take the map
 * path from MapPathInDataFolder, so a change to how a level is chosen has to be made in both. For
 * a map, PlaceMapIn must have put the copy in the data folder before either form is used.
 */
#include "app/Bot/BotTarget.h"

#include <filesystem>

#include "game/MapEditor/MapLoader.h"

namespace gv {

namespace {

// The hand-made level scene and the mailbox package that names the map it loads.
constexpr const char* kMapScene = "Game";
constexpr const char* kMapPathPackage = "MapPath";

// A single quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
// added and the string reopened: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace

std::string BotTarget::MapPathInDataFolder() const {
    return MapLoader::UserMapPath(std::filesystem::path(mapFile).stem().string());
}

bool BotTarget::PlaceMapIn(const std::string& dataFolder, std::string& error) const {
    namespace fs = std::filesystem;
    // The copy takes the stem of the given file and the ending .map, so files with the same stem
    // share one place and the later copy replaces the earlier.
    const fs::path copy = fs::path(dataFolder) / std::string(MapLoader::kMapsFolder) /
                          (fs::path(mapFile).stem().string() + ".map");
    std::error_code failure;
    fs::create_directories(copy.parent_path(), failure);
    // Runs when the folder could be made, so `failure` still holds the first error.
    if (!failure) fs::copy_file(mapFile, copy, fs::copy_options::overwrite_existing, failure);
    if (failure) error = "cannot copy the map into the data folder: " + failure.message();
    return !failure;
}

PlayOptions BotTarget::ToPlayOptions() const {
    PlayOptions options;
    options.headless = true;
    if (IsMap()) {
        options.scene = kMapScene;
        options.mail.push_back(StartMail{kMapPathPackage, MapPathInDataFolder()});
    } else {
        options.scene = PlayOptions::kGeneratedLevelScene;
        options.level = level.value_or(0);
        options.seed = seed;
        options.mail.push_back(StartMail{"isGenerator", true});
        options.mail.push_back(StartMail{"LevelNumber", level.value_or(0)});
    }
    return options;
}

std::vector<std::string> BotTarget::ReplayArgumentList(const std::string& script, const std::string& dataFolder) const {
    std::vector<std::string> arguments;
    // An empty folder leaves the option out.
    if (!dataFolder.empty()) arguments.insert(arguments.end(), {"--data-dir", dataFolder});
    arguments.push_back("--headless");
    if (IsMap()) {
        arguments.insert(arguments.end(),
                         {"--scene", kMapScene, "--mail", std::string(kMapPathPackage) + "=" + MapPathInDataFolder()});
    } else {
        arguments.insert(arguments.end(),
                         {"--level", std::to_string(level.value_or(0)), "--seed", std::to_string(seed)});
    }
    arguments.insert(arguments.end(), {"--input", script});
    return arguments;
}

std::string BotTarget::ReplayArguments(const std::string& script, const std::string& dataFolder) const {
    std::string line;
    for (const std::string& argument : ReplayArgumentList(script, dataFolder)) {
        if (!line.empty()) line += ' ';
        // An argument made up of these characters goes in bare; one with a space, for instance, is
        // quoted so the shell keeps it whole.
        const bool plain = argument.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=") == std::string::npos;
        line += plain ? argument : Quoted(argument);
    }
    return line;
}

std::string BotTarget::Describe() const {
    if (IsMap()) return "map " + mapFile;
    return "level " + std::to_string(level.value_or(0)) + " seed " + std::to_string(seed);
}

}  // namespace gv
