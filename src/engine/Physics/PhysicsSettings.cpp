/*
 * Loads physics settings from JSON strictly. LoadFile opens and parses the file, then FromJson
 * checks the version before anything else, reads each setting and finally looks for unknown keys.
 * An absent setting keeps the default of the PhysicsSettings struct, except the version, which is
 * required; failures found here are thrown as LoadError with the file's name.
 */
#include "engine/Physics/PhysicsSettings.h"

#include <fstream>

#include "engine/Core/LoadError.h"

namespace gv {

namespace {

bool ReadBool(const nlohmann::json& json, const char* key, bool fallback, const std::string& file) {
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    // Only a missing key takes the fallback; null, 0 or a quoted "true" is an error.
    if (!it->is_boolean()) throw LoadError(file, "", key, "expected true or false");
    return it->get<bool>();
}

}  // namespace

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object()) throw LoadError(file, "", "", "expected an object");
    auto version = json.find("version");
    // The type test must precede get, and a version written as 1.0 fails it, being a float.
    if (version == json.end() || !version->is_number_integer() || version->get<int>() != kVersion) {
        throw LoadError(file, "", "version", "expected version " + std::to_string(kVersion));
    }
    PhysicsSettings settings;
    if (auto g = json.find("gravity"); g != json.end()) {
        if (!g->is_array() || g->size() != 2 || !(*g)[0].is_number() || !(*g)[1].is_number()) {
            throw LoadError(file, "", "gravity", "expected [x, y]");
        }
        settings.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    }
    settings.queriesHitTriggers = ReadBool(json, "queriesHitTriggers", settings.queriesHitTriggers, file);
    settings.queriesStartInColliders =
        ReadBool(json, "queriesStartInColliders", settings.queriesStartInColliders, file);
    settings.autoSimulation = ReadBool(json, "autoSimulation", settings.autoSimulation, file);
    for (const auto& [key, value] : json.items()) {
        // A misspelt key would otherwise leave its default in force unnoticed. A new setting has
        // to be listed here too, or files using it are refused.
        static constexpr const char* kKnown[] = {"version", "gravity", "queriesHitTriggers",
                                                 "queriesStartInColliders", "autoSimulation"};
        bool known = false;
        for (const char* k : kKnown) known = known || key == k;
        if (!known) throw LoadError(file, "", key, "unknown setting");
    }
    return settings;
}

PhysicsSettings PhysicsSettings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw LoadError(path.string(), "", "", "cannot open the file");
    // The false turns off the parser's exceptions; bad input comes back as a discarded value
    // instead, checked next.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) throw LoadError(path.string(), "", "", "not valid JSON");
    return FromJson(json, path.string());
}

}  // namespace gv
