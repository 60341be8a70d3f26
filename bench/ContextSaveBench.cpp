// Context::Save of a seasoned player's progress (every level of both sets unlocked, all relics, a
// few looks), with the kept copy written first: reports the share of a 60 Hz frame per save.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Core/World.h"
#include "game/GVData/Context.h"
#include "game/Utils/SaveUtils.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_ContextSave(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("gv-bench-save-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    SaveUtils::SetRoot(folder);
    gv::World world;
    Context* context = world.CreateObject("context")->AddComponent<Context>();
    GVData::GData& data = context->Progress();
    for (int id = 1; id <= 12; ++id) {
        data.Levels(GVData::LevelType::Core).push_back({id, id % 4});
        data.GetMain().relics.push_back({id});
        data.GetMain().chests.push_back({100 + id});
    }
    for (int id = 1; id <= 8; ++id) data.Levels(GVData::LevelType::Sprint).push_back({id, 3});
    data.GetMain().unlockedSkin.heads = {"punk", "red", "shaman", "ninja"};
    for (auto _ : state) {
        data.AddCoins(1);
        benchmark::DoNotOptimize(context->Save());
    }
    state.counters["frames_per_save"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameSeconds,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fs::remove_all(folder);
}
// Real time: the disk flush of the save is waited for on the main thread, so it counts.
BENCHMARK(BM_ContextSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
