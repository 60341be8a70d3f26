// One frame of a generated level of the deepest level module with every enemy, trap and pick-up the
// level brings, all awake (no activity culling) and a character standing at the entrance, nothing
// drawn: the bar is 0.03 of a 60 Hz frame. The enemies sense, decide, walk and shoot as in play.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Tilemap/SceneTileObjectFactory.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/GameComponents.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/World/Enemies/AIs/AIBase.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The first level of the deepest module.
constexpr int kDeepLevel = 400;
constexpr int32_t kSeed = 0;
// Frames run before measuring, so that every enemy has started, sensed and begun to move.
constexpr int kWarmUpFrames = 120;

void BM_FrameOfADeepLevelWithAllItsEnemies(benchmark::State& state) {
    gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    gv::Layers::LoadFromAssets();
    gv::RegisterEngineComponents();
    RegisterGameComponents();
    gv::World world;
    gv::PhysicsWorld physics(world, gv::PhysicsSettings::LoadFile(gv::Resources::PathOf(gv::PhysicsSettings::kAssetPath)));
    gv::SceneTileObjectFactory tileObjects;
    GeneratorContent content = GeneratorContent::LoadFromAssets(GRIMVALE_SOURCE_ASSETS);
    // The same layout every run.
    content.drawing.useSeed = true;
    content.drawing.seed = kSeed;
    gv::GameObject* level = GeneratorLevel::Create(world, content, &tileObjects);
    level->SetLayer(*gv::Layers::NameToIndex("Ground"));
    auto* ground = level->AddComponent<gv::TilemapCollider2D>();
    level->GetComponent<GeneratorPresets>()->Init(kDeepLevel);
    ground->RebuildFromTiles();
    if (gv::GameObject* entrance = world.FindWithTag("Respawn"))
        gv::Instantiate("Player", nullptr, entrance->transform().position());
    for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrameSeconds);

    // Counted before measuring: over the thousands of measured frames enemies die in the level's fights.
    std::vector<AIBase*> enemies;
    std::vector<DetectorBase*> detectors;
    world.FindObjectsOfType(enemies);
    world.FindObjectsOfType(detectors);
    state.counters["enemies"] = static_cast<double>(enemies.size());
    state.counters["detectors"] = static_cast<double>(detectors.size());
    state.counters["objects"] = static_cast<double>(world.objects().size());

    for (auto _ : state) world.Frame(kFrameSeconds);

    enemies.clear();
    world.FindObjectsOfType(enemies);
    state.counters["enemies_at_end"] = static_cast<double>(enemies.size());
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfADeepLevelWithAllItsEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
