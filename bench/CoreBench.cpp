// The object model's per-frame and loading costs, as a share of one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/RoutineWaits.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void ReportShareOfFrame(benchmark::State& state) {
    // Elapsed / (iterations x frame): below 1 the work fits in a frame.
    state.counters["share_of_60Hz_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class BenchHost : public gv::Component {
    GV_COMPONENT(BenchHost)
public:
    int value = 0;
    gv::Ref<gv::GameObject> other;
    void Reflect(gv::Reflector& r) override {
        r.Field("value", value);
        r.Field("other", other);
    }
};

gv::Routine Patrol() {
    for (;;) co_await gv::WaitForSeconds(0.5f);
}

gv::Routine Ticker() {
    for (;;) co_await gv::NextFrame();
}

// A level's worth of waiting routines: half on game time, half every frame.
void BM_FrameWithRoutines(benchmark::State& state) {
    gv::Time::Reset();
    gv::World world;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* host = world.CreateObject("enemy")->AddComponent<BenchHost>();
        host->StartRoutine(i % 2 ? Patrol() : Ticker());
    }
    for (auto _ : state) world.Frame(static_cast<float>(kFrameSeconds));
    ReportShareOfFrame(state);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000);

// Replace-loading a scene of N objects, each with a component whose reference crosses the scene.
void BM_LoadScene(benchmark::State& state) {
    gv::ComponentRegistry::Instance().Register<BenchHost>();
    auto root = std::filesystem::temp_directory_path() / "grimvale-bench-scene";
    std::filesystem::create_directories(root / "scenes");
    std::string objects;
    for (int64_t i = 0; i < state.range(0); ++i) {
        if (i) objects += ",";
        objects += R"({"name": "o)" + std::to_string(i) + R"(", "position": [1, 2],
            "components": [{"type": "BenchHost", "fields": {"value": 3, "other": "o0"}}]})";
    }
    std::ofstream(root / "scenes/Big.json") << R"({"name": "Big", "objects": [)" << objects << "]}";
    auto previousRoot = gv::Resources::Root();
    gv::Resources::SetRoot(root);
    gv::World world;
    for (auto _ : state) {
        if (!world.scenes().LoadSceneNow("Big")) state.SkipWithError("scene did not load");
    }
    ReportShareOfFrame(state);
    gv::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScene)->Arg(2000)->Unit(benchmark::kMillisecond);

// Tile objects (coins, keys, enemies) are copies of small templates made as a level is filled:
// 500 copies of a two-object template with a reference, then their removal.
void BM_Instantiate500(benchmark::State& state) {
    gv::ComponentRegistry::Instance().Register<BenchHost>();
    auto root = std::filesystem::temp_directory_path() / "grimvale-bench-template";
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "templates/Coin.json") << R"({"name": "Coin", "layer": 0,
        "components": [{"type": "BenchHost", "fields": {"value": 1, "other": "Coin/Glow"}}],
        "children": [{"name": "Glow", "position": [0, 0.5]}]})";
    auto previousRoot = gv::Resources::Root();
    gv::Resources::SetRoot(root);
    gv::Time::Reset();
    gv::World world;
    const gv::ObjectTemplate& coin = gv::Resources::LoadTemplate("Coin");
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) gv::Instantiate(coin, nullptr, gv::Vec3{static_cast<float>(i), 0, 0});
        state.PauseTiming();
        world.DestroySceneObjects(world.scenes().activeScene().handle);
        state.ResumeTiming();
    }
    ReportShareOfFrame(state);
    gv::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_Instantiate500)->Unit(benchmark::kMillisecond);

}  // namespace
