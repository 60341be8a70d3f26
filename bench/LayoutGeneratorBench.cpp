// Layout generation for a typical and a very large level. The bar for a whole level build is 0.1 of
// a 60 Hz frame; the layout is only its first step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Math/Random.h"
#include "game/Generator/Generator.h"

namespace {

// One frame at 60 Hz, in seconds.
constexpr double kFrameSeconds = 1.0 / 60.0;

GeneratorSettings LevelSettings(int32_t mainLength, int32_t sideLength, float seedProbability) {
    GeneratorSettings s;
    s.chunkWidth = 20;
    s.chunkHeight = 15;
    s.lineDir = {1.0f, 0.0f};
    s.maxVerticalChunks = 2;
    s.roomWidth = {6, 18};
    s.roomHeight = {5, 13};
    s.connectionHeight = {3, 6};
    s.chunkTypeProbabilities = {{ChunkType::Normal, 4.0f}, {ChunkType::Corridor, 1.0f},
                                {ChunkType::Landing, 1.0f}, {ChunkType::Zero, 0.5f}};
    s.mainLine = {{mainLength, mainLength + 1}, 0.4f, 0.6f, seedProbability, 0.5f};
    s.subLine = {{sideLength, sideLength + 1}, 0.3f, 0.5f, 0.0f, 0.3f};
    return s;
}

void RunLayout(benchmark::State& state, const GeneratorSettings& settings) {
    Generator generator;
    generator.ApplySettings(settings);
    int32_t seed = 0;
    size_t chunks = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        generator.connections.clear();
        generator.chunks.Clear();
        gv::Random::SeedRandom(seed++ % 64);
        generator.Generate();
        chunks += generator.chunks.size();
        benchmark::DoNotOptimize(generator.endChunk);
    }
    state.counters["chunks"] = benchmark::Counter(static_cast<double>(chunks), benchmark::Counter::kAvgIterations);
    // one build as a share of a frame, in thousandths so the report needs no unit prefix
    const double secondsPerBuild =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        static_cast<double>(state.iterations());
    state.counters["frame_permille"] = 1000.0 * secondsPerBuild / kFrameSeconds;
}

void BM_LayoutTypicalLevel(benchmark::State& state) { RunLayout(state, LevelSettings(14, 5, 0.4f)); }
void BM_LayoutHugeLevel(benchmark::State& state) { RunLayout(state, LevelSettings(120, 30, 0.6f)); }

BENCHMARK(BM_LayoutTypicalLevel)->UseRealTime();
BENCHMARK(BM_LayoutHugeLevel)->UseRealTime();

}  // namespace
