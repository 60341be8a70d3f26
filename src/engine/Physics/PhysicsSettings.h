#pragma once
// The physics content of the game besides the layer table: gravity and the switches of the
// simulation, read from assets/physics/settings.json:
//
//   { "version": 1, "gravity": [0, -9.81], "queriesHitTriggers": true,
//     "queriesStartInColliders": true, "autoSimulation": true }
//
// Which layers collide is the layer table's (engine/Core/Layers, assets/physics/layers.json).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Math/Vec2.h"

namespace gv {

struct PhysicsSettings {
    static constexpr int kVersion = 1;
    // Where the game keeps them, under the assets folder.
    static constexpr const char* kAssetPath = "physics/settings.json";
    // Earth gravity until the content says otherwise.
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    Vec2 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSimulation = true;

    // Throws LoadError naming the file and the offending member.
    static PhysicsSettings FromJson(const nlohmann::json& json, const std::string& fileName);
    static PhysicsSettings LoadFile(const std::filesystem::path& path);
};

}  // namespace gv
