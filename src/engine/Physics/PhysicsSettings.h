#pragma once
// The physics content of the game: gravity, the query switches, and which layers collide. Read from
// assets/physics/collision.json:
//
//   { "version": 1, "gravity": [0, -9.81], "queriesHitTriggers": true,
//     "queriesStartInColliders": true, "autoSimulation": true,
//     "ignore": [["Player", "PlayerProjectile"], ...] }
//
// Every pair of layers collides unless listed under "ignore" (pairs are unordered; a layer may be
// paired with itself). Layer names are the ones of engine/Core/Layers.

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Core/Layers.h"
#include "engine/Math/Vec2.h"

namespace gv {

class CollisionMatrix {
public:
    CollisionMatrix() { m_rows.fill(0xFFFFFFFFu); }

    bool Collides(int layerA, int layerB) const {
        if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return true;
        return (m_rows[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
    }
    void Set(int layerA, int layerB, bool collide);
    // The layers that layer `layer` collides with, as a bit mask.
    uint32_t Row(int layer) const { return m_rows[static_cast<size_t>(layer)]; }

private:
    std::array<uint32_t, Layers::kCount> m_rows{};
};

struct PhysicsSettings {
    static constexpr int kVersion = 1;
    // Earth gravity until the content says otherwise.
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    Vec2 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSimulation = true;
    CollisionMatrix matrix;

    // Throws LoadError naming the file and the offending member.
    static PhysicsSettings FromJson(const nlohmann::json& json, const std::string& fileName);
    static PhysicsSettings LoadFile(const std::filesystem::path& path);
    // Where the game keeps them, under the assets folder.
    static constexpr const char* kAssetPath = "physics/collision.json";
};

}  // namespace gv
