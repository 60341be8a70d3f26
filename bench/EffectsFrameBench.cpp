// A frame of a generated level of the missile deep as the game plays it (the real "Generator"
// scene, its theme, every tile object alive), seen where a pool and a hanging rope share the view:
// water, rope, the shadows of the layers, the character and the enemies, the far walls and the
// drifting backdrop, and the distortion pass on, at the window's size.
//
// Bars: at most 0.1 of a 60 Hz frame for what the frame's drawing asks of the processor (every
// drawable's geometry collected, sorted and batched, the pass set up), and at most 64 draw calls.
// The same frame rasterised by the software renderer of headless runs is reported beside it for
// reference: a phone's graphics chip does that part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/EngineRuntime.h"
#include "app/GameStart.h"
#include "app/PlayOptions.h"
#include "engine/Core/World.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "game/Camera/CameraFollow.h"
#include "game/Effects/Rope2D.h"
#include "game/Effects/Water2D.h"
#include "game/Utils/SaveUtils.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A level of the missile deep; the first of its seeds whose layout puts a pool and a rope within
// one view of each other is measured, so that a change of the content does not lose the view.
constexpr int kLevel = 200;
constexpr int32_t kFirstSeed = 1;
constexpr int32_t kLastSeed = 200;
// Frames played before measuring: the scene is loaded, the ropes hang and the water moves.
constexpr int kWarmUpFrames = 90;

struct EffectsLevel {
    gv::World world;
    gv::EngineRuntime runtime{world};
    gv::Renderer renderer;
    bool ready = false;
    int pools = 0;
    int ropes = 0;
    int32_t seed = 0;

    explicit EffectsLevel(int32_t levelSeed) : seed(levelSeed) {
        const auto data = std::filesystem::temp_directory_path() / "grimvale-bench-effects";
        gv::DataFolder::SetOverride(data.string());
        gv::DataFolder::Ensure();
        SaveUtils::SetRoot(gv::DataFolder::Path());
        gv::PrepareContent();
        if (!renderer.AttachOffscreen(gv::Window::kDefaultWidth, gv::Window::kDefaultHeight, world)) return;
        gv::PlayOptions options;
        options.scene = gv::PlayOptions::kGeneratedLevelScene;
        options.seed = seed;
        options.mail.push_back({"LevelNumber", kLevel});
        gv::StartGame(world, options);
        for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(static_cast<float>(kFrameSeconds));
        ready = LookAtPoolAndRope();
    }

    // Holds the camera midway between the nearest pool and rope.
    bool LookAtPoolAndRope() {
        std::vector<Water2D*> water;
        std::vector<Rope2D*> hanging;
        world.FindObjectsOfType(water);
        world.FindObjectsOfType(hanging);
        pools = static_cast<int>(water.size());
        ropes = static_cast<int>(hanging.size());
        float best = 1e30f;
        gv::Vec3 middle;
        for (const Water2D* pool : water) {
            for (const Rope2D* rope : hanging) {
                const gv::Vec3 a = pool->transform().position(), b = rope->transform().position();
                const float d = std::hypot(a.x - b.x, a.y - b.y);
                if (d < best) {
                    best = d;
                    middle = (a + b) * 0.5f;
                }
            }
        }
        gv::Camera* camera = gv::Camera::Main(world);
        if (best > 20.0f || !camera) return false;
        if (CameraFollow* follow = CameraFollow::SceneInstance()) follow->SetTarget(nullptr);
        camera->transform().SetPosition({middle.x, middle.y, camera->transform().position().z});
        world.Frame(static_cast<float>(kFrameSeconds));
        return true;
    }
};

EffectsLevel& Level() {
    static std::unique_ptr<EffectsLevel> level = [] {
        std::unique_ptr<EffectsLevel> candidate;
        for (int32_t seed = kFirstSeed; seed <= kLastSeed; ++seed) {
            candidate = std::make_unique<EffectsLevel>(seed);
            if (candidate->ready) break;
        }
        return candidate;
    }();
    return *level;
}

template <class DrawOnce>
void Measure(benchmark::State& state, DrawOnce draw) {
    EffectsLevel& level = Level();
    if (!level.ready) {
        state.SkipWithError("no level with a pool and a rope in one view");
        return;
    }
    int calls = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) calls = std::max(calls, draw(level.renderer));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                           static_cast<double>(state.iterations());
    state.counters["frame_ratio"] = seconds / kFrameSeconds;
    state.counters["draw_calls_max"] = calls;
    state.counters["pools"] = level.pools;
    state.counters["ropes"] = level.ropes;
    state.counters["seed"] = level.seed;
}

void BM_EffectsLevelFrameDrawing(benchmark::State& state) {
    Measure(state, [](gv::Renderer& renderer) { return renderer.PrepareFrame(); });
}

void BM_EffectsLevelFrameRasterisedInSoftware(benchmark::State& state) {
    Measure(state, [](gv::Renderer& renderer) {
        renderer.RenderFrame();
        return renderer.drawCallsLastFrame();
    });
}

BENCHMARK(BM_EffectsLevelFrameDrawing)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsLevelFrameRasterisedInSoftware)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
