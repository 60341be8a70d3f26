// The scenes a level is played in (a hand-made level, a generated one, the editor's test play, the
// tutorial) differ only in how they make the level, which manager runs it and, for the tutorial,
// its music, which its manager plays. Everything else around the level (the camera with its
// effects, the respawn screen, the canvas with its exit marker, the scene's effects, the on-screen
// controls, the overlay) comes from templates that every one of them names in the same way, so a
// change to it lands in all of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path kScenes = fs::path(GRIMVALE_SOURCE_ASSETS) / "scenes";
const char* const kLevelScenes[] = {"Game", "Generator", "MapTest", "Tutorial"};

nlohmann::json Objects(const std::string& scene) {
    std::ifstream in(kScenes / (scene + ".json"));
    return nlohmann::json::parse(in).at("objects");
}

// The scene's template references but its music, overrides included, in their order.
std::vector<nlohmann::json> Furniture(const nlohmann::json& objects) {
    std::vector<nlohmann::json> furniture;
    for (const nlohmann::json& object : objects) {
        if (object.contains("template") && object["template"] != "Audio/LevelMusic") furniture.push_back(object);
    }
    return furniture;
}

// Component types of an object and all its children.
void CollectTypes(const nlohmann::json& object, std::set<std::string>& types) {
    for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
        types.insert(component.at("type").get<std::string>());
    }
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) CollectTypes(child, types);
}

TEST(LevelScenesTest, EveryLevelSceneNamesTheSameFurnitureAndKeepsNoCopyOfItsOwn) {
    const std::vector<nlohmann::json> expected = Furniture(Objects(kLevelScenes[0]));
    std::set<std::string> templates;
    for (const nlohmann::json& entry : expected) templates.insert(entry.at("template").get<std::string>());
    for (const char* name : {"Level/LevelCamera", "Level/LevelCanvas", "Level/Respawner", "Effects/SceneEffects",
                             "UI/LevelControls", "UI/LevelOverlay"}) {
        EXPECT_TRUE(templates.count(name)) << "the level scenes do not name " << name;
    }
    // What only the furniture brings: a scene object carrying one of these is a hand copy that drifts.
    const std::set<std::string> furnitureTypes = {"Camera", "CameraFollow", "AudioListener", "UICanvas",
                                                  "InputManager", "Respawner", "SceneEffects", "SceneUI"};
    for (const char* scene : kLevelScenes) {
        SCOPED_TRACE(scene);
        const nlohmann::json objects = Objects(scene);
        EXPECT_EQ(Furniture(objects), expected);
        for (const nlohmann::json& object : objects) {
            if (object.contains("template")) continue;
            std::set<std::string> types;
            CollectTypes(object, types);
            for (const std::string& type : types) {
                EXPECT_FALSE(furnitureTypes.count(type)) << object.value("name", "?") << " carries its own " << type;
            }
        }
    }
}

}  // namespace
