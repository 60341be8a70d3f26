#pragma once
// Physics layer names (0..31), as content files and LayerSet filters write them, and which layers
// collide. Both are content (assets/physics/layers.json), loaded once at start; until then the
// built-in names hold and every layer collides with every other. The physics system applies the
// collision table to its bodies; this class only keeps it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gv {

class Layers {
public:
    static constexpr int kCount = 32;
    // Under the assets folder.
    static constexpr const char* kFile = "physics/layers.json";

    static std::optional<int> NameToIndex(std::string_view name);
    static const std::string& IndexToName(int index);
    static void SetName(int index, std::string name);

    // Bit i set: the layer collides with layer i. Symmetric.
    static uint32_t CollisionMask(int layer);
    static bool Collide(int layerA, int layerB);
    static void SetCollide(int layerA, int layerB, bool collide);

    // Replaces names and collisions from the table; a malformed table is a LoadError naming `file`
    // and changes nothing.
    static void Load(const nlohmann::json& table, const std::string& file);
    static void LoadFromFile(const std::filesystem::path& file);
    // assets/physics/layers.json through Resources.
    static void LoadFromAssets();
    // Back to the built-in names, everything colliding (tests).
    static void ResetToBuiltIn();

private:
    struct Table {
        std::array<std::string, kCount> names{};
        std::array<uint32_t, kCount> collisionMasks{};
    };
    static Table BuiltIn();
    static Table& Current();
};

}  // namespace gv
