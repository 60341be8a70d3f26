// Drawing one frame of a generated level seen from its entrance, at the window's size, on the
// software renderer the headless runs use (a phone's GPU does the same work faster). Bars: at most 64
// draw calls a frame; the time is reported as a share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/LevelView.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"

namespace {

// One frame at 60 Hz, in seconds.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kLevel = 5;
constexpr int32_t kSeed = 1;

void RunLevelFrame(benchmark::State& state, bool fullScreenPass) {
    gv::LevelView view(kLevel, kSeed);
    gv::Renderer renderer;
    if (!renderer.AttachOffscreen(gv::Window::kDefaultWidth, gv::Window::kDefaultHeight, view.world())) {
        state.SkipWithError("no software renderer");
        return;
    }
    if (fullScreenPass) {
        renderer.SetPassParameter(gv::Renderer::kAberration, 0.5f);
        renderer.SetPassParameter(gv::Renderer::kVignette, 0.5f);
    }
    renderer.RenderFrame();  // meshes are built on the first frame
    int calls = 0;
    float x = 0.0f;
    const gv::Vec3 start = view.camera().transform().position();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The camera runs along the level, so culling and chunk choice change as in play.
        view.camera().transform().SetPosition({start.x + x, start.y, 0});
        x = x > 60.0f ? 0.0f : x + 0.25f;
        renderer.RenderFrame();
        calls = std::max(calls, renderer.drawCallsLastFrame());
    }
    const double secondsPerFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                                   static_cast<double>(state.iterations());
    state.counters["draw_calls_max"] = calls;
    state.counters["frame_ratio"] = secondsPerFrame / kFrameSeconds;
}

void BM_DrawGeneratedLevelFrame(benchmark::State& state) { RunLevelFrame(state, false); }
void BM_DrawGeneratedLevelFrameWithFullScreenPass(benchmark::State& state) { RunLevelFrame(state, true); }

BENCHMARK(BM_DrawGeneratedLevelFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGeneratedLevelFrameWithFullScreenPass)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
