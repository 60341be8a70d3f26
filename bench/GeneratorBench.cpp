// Building a generated level (FullGenerateMap, as the Generator scene does it: module applied, then
// one seeded build) for the first level of every level module and for the largest level of the
// series up to 999, and the activity-culling pass over 1,000 handlers in one physics step. Each
// reports its share of a 60 Hz frame; the bar for the largest level is 0.1 frame.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/Generator/TilemapGenerator.h"

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr int kLastSurveyedLevel = 999;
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
