/*
 * Keeps one game world for the whole process: the first call to Shared() builds the content, data
 * folder, world and runtime, in that order. Both level starters go through StartScene, which
 * shares its pending packages with the unload handler subscribed in the constructor. RunFrames
 * then advances whatever scene is loaded.
 */
#include "PlayingWorld.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/EngineRuntime.h"
#include "app/GameStart.h"
#include "engine/Core/SceneManager.h"
#include "engine/Math/Random.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Settings.h"
#include "game/Helpers/MyMetricsActivator.h"
#include "game/Mail/Mail.h"
#include "game/Utils/SaveUtils.h"

namespace {

// The temporary data folder goes at exit; the world itself is left to the process's end.
struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

TemporaryFolder g_dataFolder;

}  // namespace

PlayingWorld& PlayingWorld::Shared() {
    static PlayingWorld* shared = new PlayingWorld();
    return *shared;
}

PlayingWorld::PlayingWorld() {
    gv::PrepareContent();
    // A writable array, because mkdtemp replaces the X's in place.
    char folder[] = "/tmp/grimvale-bench-XXXXXX";
    if (mkdtemp(folder)) g_dataFolder.path = folder;
    gv::DataFolder::SetOverride(g_dataFolder.path);
    gv::Settings::ResetShared();
    gv::DataFolder::Ensure();
    SaveUtils::SetRoot(gv::DataFolder::Path());
    m_world = std::make_unique<gv::World>();
    m_runtime = std::make_unique<gv::EngineRuntime>(*m_world);
    // The application start hook, as before the game's first scene; it makes the mailbox, whose own
    // listener then empties a box before this one posts into it again.
    MyMetricsActivator::Activate();
    Mail::Instance();
    m_world->scenes().sceneUnloaded.Subscribe([this](const gv::Scene&) {
        for (const auto& [key, value] : m_startingPackages) Mail::AddPackage(m_startingScene, key, value);
    });
}

void PlayingWorld::StartScene(const std::string& scene, std::vector<std::pair<std::string, Boxed>> packages) {
    m_startingScene = scene;
    // Stored before the load, because the unload handler reads them while LoadSceneNow runs.
    m_startingPackages = std::move(packages);
    for (const auto& [key, value] : m_startingPackages) Mail::AddPackage(scene, key, value);
    m_world->scenes().LoadSceneNow(scene);
    // Cleared so that a later unload posts nothing stale.
    m_startingPackages.clear();
}

void PlayingWorld::StartGeneratedLevel(int level, int32_t seed) {
    // Seeded before the load, so that random draws made during it start from this seed.
    gv::Random::SeedRandom(seed);
    StartScene("Generator", {{"isGenerator", Boxed(true)}, {"LevelNumber", Boxed(static_cast<int32_t>(level))}});
}

void PlayingWorld::StartMapLevel(const std::string& mapPath) { StartScene("Game", {{"MapPath", Boxed(mapPath)}}); }

void PlayingWorld::ClearScene() { m_world->DestroySceneObjects(m_world->scenes().activeScene().handle); }

void PlayingWorld::RunFrames(int frames) {
    // Fixed steps, whatever the real time taken: 90 frames advance 1.5 seconds; zero or fewer run
    // nothing.
    for (int i = 0; i < frames; ++i) m_world->Frame(kFrameSeconds);
}
