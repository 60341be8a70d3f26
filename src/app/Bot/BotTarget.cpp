#include "app/Bot/BotTarget.h"

namespace gv {

namespace {

// The hand-made level scene and the mailbox package that names the map it loads.
constexpr const char* kMapScene = "Game";
constexpr const char* kMapPathPackage = "MapPath";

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

PlayOptions BotTarget::ToPlayOptions() const {
    PlayOptions options;
    options.headless = true;
    if (IsMap()) {
        options.scene = kMapScene;
        options.mail.push_back(StartMail{kMapPathPackage, mapFile});
    } else {
        options.scene = PlayOptions::kGeneratedLevelScene;
        options.level = level.value_or(0);
        options.seed = seed;
        options.mail.push_back(StartMail{"isGenerator", true});
        options.mail.push_back(StartMail{"LevelNumber", level.value_or(0)});
    }
    return options;
}

std::vector<std::string> BotTarget::ReplayArgumentList(const std::string& script) const {
    std::vector<std::string> arguments{"--headless"};
    if (IsMap()) {
        arguments.insert(arguments.end(), {"--scene", kMapScene, "--mail", std::string(kMapPathPackage) + "=" + mapFile});
    } else {
        arguments.insert(arguments.end(),
                         {"--level", std::to_string(level.value_or(0)), "--seed", std::to_string(seed)});
    }
    arguments.insert(arguments.end(), {"--input", script});
    return arguments;
}

std::string BotTarget::ReplayArguments(const std::string& script) const {
    std::string line;
    for (const std::string& argument : ReplayArgumentList(script)) {
        if (!line.empty()) line += ' ';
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
