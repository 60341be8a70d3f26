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
    char folder[] = "/tmp/grimvale-bench-XXXXXX";
    if (mkdtemp(folder)) g_dataFolder.path = folder;
    gv::DataFolder::SetOverride(g_dataFolder.path);
    gv::Settings::ResetShared();
    gv::DataFolder::Ensure();
    SaveUtils::SetRoot(gv::DataFolder::Path());
    m_world = std::make_unique<gv::World>();
    m_runtime = std::make_unique<gv::EngineRuntime>(*m_world);
    // The application start hook, as before the game's first scene.
    MyMetricsActivator::Activate();
}

void PlayingWorld::LeaveScene(const std::string& scene) {
    // A scene's mailbox is emptied when a scene of its name unloads: packages for the next run of the
    // scene that is running now would be lost on the way.
    if (m_world->scenes().activeSceneName() == scene) m_world->scenes().LoadSceneNow(scene == "Game" ? "Generator" : "Game");
}

void PlayingWorld::StartGeneratedLevel(int level, int32_t seed) {
    LeaveScene("Generator");
    gv::Random::SeedRandom(seed);
    Mail::AddPackage("Generator", "isGenerator", Boxed(true));
    Mail::AddPackage("Generator", "LevelNumber", Boxed(static_cast<int32_t>(level)));
    m_world->scenes().LoadSceneNow("Generator");
}

void PlayingWorld::StartMapLevel(const std::string& mapPath) {
    LeaveScene("Game");
    Mail::AddPackage("Game", "MapPath", Boxed(mapPath));
    m_world->scenes().LoadSceneNow("Game");
}

void PlayingWorld::ClearScene() { m_world->DestroySceneObjects(m_world->scenes().activeScene().handle); }

void PlayingWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) m_world->Frame(kFrameSeconds);
}
