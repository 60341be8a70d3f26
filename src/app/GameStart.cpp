#include "app/GameStart.h"

#include "app/AssetsFolder.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "game/Audio/AudioManager.h"
#include "game/GVData/Context.h"
#include "game/GameComponents.h"
#include "game/Helpers/GameStartup.h"
#include "game/Helpers/MyMetricsActivator.h"
#include "game/Mail/Mail.h"

namespace gv {

namespace {

// The random stream's start in headless runs that name no seed.
constexpr int32_t kHeadlessSeed = 0;
// The scene every start goes through unless a scene is asked for.
constexpr const char* kLoadingScene = "SceneLoader";

Boxed ToBoxed(const StartMail::Value& value) {
    if (const int* number = std::get_if<int>(&value)) return Boxed(static_cast<int32_t>(*number));
    if (const bool* flag = std::get_if<bool>(&value)) return Boxed(*flag);
    return Boxed(std::get<std::string>(value));
}

}  // namespace

void PrepareContent() {
    Resources::SetRoot(AssetsFolder());
    Layers::LoadFromAssets();
    RegisterEngineComponents();
    RegisterGameComponents();
}

void StartGame(World& world, const PlayOptions& options) {
    GameStartup::Run();
    MyMetricsActivator::Activate();
    // The saved music and sound volumes hold from the very first sound, whichever scene comes first.
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->ApplySettings(Context::Data().GetSettings());
    // A headless run is a reproducible test of the game: without a seed of its own its random stream
    // starts the same way every time, so the same script plays the same level the same way.
    if (options.seed) {
        Random::SeedRandom(*options.seed);
    } else if (options.headless) {
        Random::SeedRandom(kHeadlessSeed);
    }
    const std::string scene = options.scene.empty() ? kLoadingScene : options.scene;
    for (const StartMail& package : options.mail) Mail::AddPackage(scene, package.key, ToBoxed(package.value));
    if (!world.scenes().HasScene(scene)) throw std::runtime_error("scene " + scene + " is not among the assets");
    world.scenes().LoadSceneNow(scene);
}

}  // namespace gv
