#include "app/GameStart.h"

#include "app/AssetsFolder.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Log.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "game/Audio/AudioManager.h"
#include "game/GVData/Context.h"
#include "game/GameComponents.h"
#include "game/Helpers/MyMetricsActivator.h"
#include "game/Mail/Mail.h"

namespace gv {

namespace {

// The scene every start goes through unless a scene is asked for.
constexpr const char* kLoadingScene = "SceneLoader";
// Until the loading scene and the menus arrive, a plain start plays on in the generated series.
constexpr const char* kGeneratedLevelScene = "Generator";

Boxed ToBoxed(const StartMail::Value& value) {
    if (const int* number = std::get_if<int>(&value)) return Boxed(static_cast<int32_t>(*number));
    if (const bool* flag = std::get_if<bool>(&value)) return Boxed(*flag);
    return Boxed(std::get<std::string>(value));
}

// The next level of the endless series, as the menu's generator dialog would start it.
void StartNextGeneratedLevel(World& world) {
    const int32_t level = Context::Data().GetGenerator().level;
    Mail::AddPackage(kGeneratedLevelScene, "isGenerator", Boxed(true));
    Mail::AddPackage(kGeneratedLevelScene, "LevelNumber", Boxed(level));
    Log::Info("GameStart::no loading scene among the assets yet; playing generated level " +
              std::to_string(level + 1));
    world.scenes().LoadSceneNow(kGeneratedLevelScene);
}

}  // namespace

void PrepareContent() {
    Resources::SetRoot(AssetsFolder());
    Layers::LoadFromAssets();
    RegisterEngineComponents();
    RegisterGameComponents();
}

void StartGame(World& world, const PlayOptions& options) {
    MyMetricsActivator::Activate();
    // The saved music and sound volumes hold from the very first sound, whichever scene comes first.
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->ApplySettings(Context::Data().GetSettings());
    if (options.seed) Random::SeedRandom(*options.seed);
    const std::string scene = options.scene.empty() ? kLoadingScene : options.scene;
    for (const StartMail& package : options.mail) Mail::AddPackage(scene, package.key, ToBoxed(package.value));
    if (!world.scenes().HasScene(scene)) {
        // A scene asked for by name must exist; the loading scene arrives with the game's menus.
        if (!options.scene.empty()) throw std::runtime_error("scene " + scene + " is not among the assets");
        if (world.scenes().HasScene(kGeneratedLevelScene)) {
            StartNextGeneratedLevel(world);
        } else {
            Log::Info("GameStart::no loading scene among the assets yet; running an empty world");
        }
        return;
    }
    world.scenes().LoadSceneNow(scene);
}

}  // namespace gv
