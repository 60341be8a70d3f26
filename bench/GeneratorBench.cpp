// Building a generated level. As the "Generator" scene builds it (the level object made with its
// drawing, ground collider and far walls, the module chosen, every tile object created from its
// template, the ground's shapes rebuilt) for the deepest module's first level and the largest level
// of the series up to 999: bar 0.1 of a 60 Hz frame. FullGenerateMap alone (module applied, one
// seeded build into a reused object, no tile objects made) for the first level of every module and
// the largest level: bar 0.05. And the activity-culling pass over 1,000 handlers in one physics step.

#include <benchmark/benchmark.h>

#include <random>

#include "PlayingWorld.h"
#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tilemap/TilemapLayer.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/Generator/TilemapGenerator.h"
#include "game/Helpers/PlayableLevel.h"

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr int kLastSurveyedLevel = 999;
// The first level of the deepest module.
constexpr int kDeepLevel = 400;
constexpr int kCulledHandlers = 1000;
// Handlers are spread over a square this many world units on a side, around the core.
constexpr float kCullingFieldUnits = 120.0f;

const GeneratorContent& Content() {
    static const GeneratorContent content = GeneratorContent::LoadFromAssets(GRIMVALE_SOURCE_ASSETS);
    return content;
}

void ReportFrameRatio(benchmark::State& state) {
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The level (seed = level number) whose layout has the most chunks, found from the layouts alone.
int LargestLevel() {
    static const int largest = [] {
        gv::World world;
        GeneratorPresets presets;
        presets.SetLevelModules(Content().levelModules);
        world.BeginConstruction();
        auto* generator = world.CreateObject("Survey")->AddComponent<TilemapGenerator>();
        generator->SetEnabled(false);  // layouts only: no build when created
        world.EndConstruction();
        generator->ApplySettings(Content().layout);
        int best = 0;
        size_t bestChunks = 0;
        for (int level = 0; level <= kLastSurveyedLevel; ++level) {
            auto module = presets.FindNecessaryModule(level);
            GeneratorPresets::ApplyLevelModule(*generator, module ? *module : *Content().levelModules.back());
            generator->chunks.Clear();
            generator->connections.clear();
            gv::Random::SeedRandom(level);
            generator->Generate();
            if (generator->chunks.size() > bestChunks) {
                bestChunks = generator->chunks.size();
                best = level;
            }
        }
        return best;
    }();
    return largest;
}

void BuildLevel(benchmark::State& state, int level) {
    gv::World world;
    GeneratorContent content = Content();
    content.drawing.useSeed = true;
    content.drawing.seed = level;
    gv::GameObject* object = GeneratorLevel::Create(world, content);
    auto* presets = object->GetComponent<GeneratorPresets>();
    for (auto _ : state) presets->Init(level);
    auto* generator = object->GetComponent<TilemapGenerator>();
    state.counters["chunks"] = static_cast<double>(generator->chunks.size());
    state.counters["cells"] = static_cast<double>(object->GetComponent<gv::TilemapGroup>()->FindLayer("Ground")->extent().width *
                                                  object->GetComponent<gv::TilemapGroup>()->FindLayer("Ground")->extent().height);
    state.counters["level"] = level;
    ReportFrameRatio(state);
}

void BM_FullGenerateMapFirstLevelOfModule(benchmark::State& state) {
    BuildLevel(state, Content().levelModules[static_cast<size_t>(state.range(0))]->levelRange.start);
}
BENCHMARK(BM_FullGenerateMapFirstLevelOfModule)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_FullGenerateMapLargestLevel(benchmark::State& state) { BuildLevel(state, LargestLevel()); }
BENCHMARK(BM_FullGenerateMapLargestLevel)->Unit(benchmark::kMicrosecond);

// What GeneratorManager does with a level number: the level object (LevelBuilder), the build
// (BuildLevel, in its Awake) and the ground's shapes (FinishLevel, in its Start).
gv::GameObject* BuildAsTheGeneratorSceneDoes(gv::World& world, const GeneratorContent& content, int level) {
    gv::GameObject* object = GeneratorLevel::Create(world, content, &PlayableLevel::TileObjects());
    PlayableLevel::Prepare(*object);
    auto* presets = object->GetComponent<GeneratorPresets>();
    presets->Init(level);
    const LevelModule* module = presets->currentModule().get();
    PlayableLevel::Finish(*object->GetComponent<gv::TilemapGroup>(), module ? module->theme : std::string());
    return object;
}

void BuildWholeLevel(benchmark::State& state, int level) {
    PlayingWorld& game = PlayingWorld::Shared();
    game.ClearScene();
    GeneratorContent content = Content();
    content.drawing.useSeed = true;
    content.drawing.seed = level;
    size_t tileObjects = 0;
    size_t objects = 0;
    for (auto _ : state) {
        gv::GameObject* object = BuildAsTheGeneratorSceneDoes(game.world(), content, level);
        state.PauseTiming();
        tileObjects = 0;
        object->GetComponent<gv::TilemapGroup>()->ForEachLayer(
            [&](gv::TilemapLayer& layer) { tileObjects += layer.tileObjectCount(); });
        objects = game.world().objects().size();
        // The next level comes into a fresh scene, as after a scene load.
        game.ClearScene();
        state.ResumeTiming();
    }
    state.counters["tile_objects"] = static_cast<double>(tileObjects);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["level"] = level;
    ReportFrameRatio(state);
}

void BM_WholeLevelDeepestModule(benchmark::State& state) { BuildWholeLevel(state, kDeepLevel); }
BENCHMARK(BM_WholeLevelDeepestModule)->Unit(benchmark::kMillisecond);

void BM_WholeLevelLargest(benchmark::State& state) { BuildWholeLevel(state, LargestLevel()); }
BENCHMARK(BM_WholeLevelLargest)->Unit(benchmark::kMillisecond);

void BM_CullingPassThousandHandlers(benchmark::State& state) {
    gv::World world;
    auto* core = world.CreateObject("Core")->AddComponent<OptimizationCore>();
    std::mt19937 spread(1);
    std::uniform_real_distribution<float> coordinate(-kCullingFieldUnits / 2, kCullingFieldUnits / 2);
    for (int i = 0; i < kCulledHandlers; ++i) {
        gv::GameObject* object = world.CreateObject("Enemy");
        object->transform().SetPosition({coordinate(spread), coordinate(spread), 0.0f});
        object->AddComponent<OptimizationHandler>();
    }
    world.Frame(0.02f);  // handlers register on their first frame; the far ones switch off
    for (auto _ : state) core->UpdateEnemiesState();
    state.counters["handlers"] = static_cast<double>(core->optimizationHandlers.size());
    ReportFrameRatio(state);
}
BENCHMARK(BM_CullingPassThousandHandlers)->Unit(benchmark::kMicrosecond);

}  // namespace
