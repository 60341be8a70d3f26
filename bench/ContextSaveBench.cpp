// Context::Save of a seasoned player's progress (every level of both sets unlocked, all relics, a
// few looks), as the game saves it: the progress is written to text on the main thread and handed
// to the save worker, which keeps the previous file and replaces it through a flushed temporary one.
// BM_ContextSave is what the frame that saves pays on the main thread; BM_ContextSaveToDisk waits for
// the disk as well (the whole save, as it was paid on the main thread before the worker). Both report
// the share of a 60 Hz frame per save.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Core/World.h"
#include "game/GVData/Context.h"
#include "game/Utils/SaveUtils.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

class SeasonedSave {
public:
    SeasonedSave() {
        m_folder = std::filesystem::temp_directory_path() / ("gv-bench-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        SaveUtils::SetRoot(m_folder);
        m_context = m_world.CreateObject("context")->AddComponent<Context>();
        GVData::GData& data = m_context->Progress();
        for (int id = 1; id <= 12; ++id) {
            data.Levels(GVData::LevelType::Core).push_back({id, id % 4});
            data.GetMain().relics.push_back({id});
            data.GetMain().chests.push_back({100 + id});
        }
        for (int id = 1; id <= 8; ++id) data.Levels(GVData::LevelType::Sprint).push_back({id, 3});
        data.GetMain().unlockedSkin.heads = {"punk", "red", "shaman", "ninja"};
        // The kept copy exists from the first save on, as in a game that has saved before.
        m_context->Save();
        m_context->FlushSaves();
    }
    ~SeasonedSave() {
        m_context->FlushSaves();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    Context& context() { return *m_context; }

private:
    std::filesystem::path m_folder;
    gv::World m_world;
    Context* m_context = nullptr;
};

void ReportFrames(benchmark::State& state) {
    state.counters["frames_per_save"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameSeconds,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ContextSave(benchmark::State& state) {
    SeasonedSave save;
    for (auto _ : state) {
        save.context().Progress().AddCoins(1);
        benchmark::DoNotOptimize(save.context().Save());
        // Saves come seconds apart in play; the disk work of this one is not the next one's to pay.
        state.PauseTiming();
        save.context().FlushSaves();
        state.ResumeTiming();
    }
    ReportFrames(state);
}
// A fixed count: the paused disk waits are not timed, so an open-ended count would run for minutes.
BENCHMARK(BM_ContextSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(400);

void BM_ContextSaveToDisk(benchmark::State& state) {
    SeasonedSave save;
    for (auto _ : state) {
        save.context().Progress().AddCoins(1);
        benchmark::DoNotOptimize(save.context().Save());
        benchmark::DoNotOptimize(save.context().FlushSaves());
    }
    ReportFrames(state);
}
// Real time: the disk flush is waited for, so it counts.
BENCHMARK(BM_ContextSaveToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
