// One frame, nothing drawn, of the densest generated level: of the layouts of the deepest module
// surveyed here (one per seed of the random stream), the one that brings the most weapons (enemy guns, lasers, laser pairs, barrels,
// mines, bomb dispensers' bombs...), all awake (no activity culling), with a character at the
// entrance so that sensors have someone to find. The bar is 0.03 of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <memory>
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
#include "game/GameComponents.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/World/Enemies/Weapons/Laser.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The first level of the deepest module. Its levels differ by the random stream, not by their number,
// so the survey goes over seeds.
constexpr int kDeepLevel = 400;
constexpr int kSurveyedSeeds = 24;
// Frames run before measuring: every weapon has started, its sensors have looked and the traps
// have gone through a switch or two.
constexpr int kWarmUpFrames = 240;

// A generated level in a world of its own, with physics and the shipped content.
struct Level {
    explicit Level(int32_t seed) : physics(world, gv::PhysicsSettings::LoadFile(gv::Resources::PathOf(gv::PhysicsSettings::kAssetPath))) {
        GeneratorContent content = GeneratorContent::LoadFromAssets(GRIMVALE_SOURCE_ASSETS);
        content.drawing.useSeed = true;
        content.drawing.seed = seed;
        gv::GameObject* level = GeneratorLevel::Create(world, content, &tileObjects);
        level->SetLayer(*gv::Layers::NameToIndex("Ground"));
        auto* ground = level->AddComponent<gv::TilemapCollider2D>();
        level->GetComponent<GeneratorPresets>()->Init(kDeepLevel);
        ground->RebuildFromTiles();
    }
    size_t Weapons() const {
        std::vector<WeaponBase*> weapons;
        std::vector<Laser*> lasers;
        world.FindObjectsOfType(weapons);
        world.FindObjectsOfType(lasers);
        return weapons.size() + lasers.size();
    }

    // Declared first, gone last: the level's layers hand their tile objects back to it as they go.
    gv::SceneTileObjectFactory tileObjects;
    gv::World world;
    gv::PhysicsWorld physics;
};

void BM_FrameOfTheDensestLevelWithAllItsWeaponsAwake(benchmark::State& state) {
    gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    gv::Layers::LoadFromAssets();
    gv::RegisterEngineComponents();
    RegisterGameComponents();
    int32_t densest = 0;
    size_t most = 0;
    for (int32_t seed = 0; seed < kSurveyedSeeds; ++seed) {
        const size_t weapons = Level(seed).Weapons();
        if (weapons > most) {
            most = weapons;
            densest = seed;
        }
    }
    Level level(densest);
    if (gv::GameObject* entrance = level.world.FindWithTag("Respawn"))
        gv::Instantiate("Player", nullptr, entrance->transform().position());
    for (int i = 0; i < kWarmUpFrames; ++i) level.world.Frame(kFrameSeconds);

    for (auto _ : state) level.world.Frame(kFrameSeconds);

    state.counters["seed"] = densest;
    state.counters["weapons_at_start"] = static_cast<double>(most);
    state.counters["objects"] = static_cast<double>(level.world.objects().size());
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfTheDensestLevelWithAllItsWeaponsAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
