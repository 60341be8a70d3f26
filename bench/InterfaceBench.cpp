// The interface's share of a frame: a menu screen of 60 buttons with labels, a list, a slider, a
// toggle and a text field, laid out, hit-tested and drawn over an empty world at the window's size on
// the software renderer. Reported: the time as a share of a 60 Hz frame (the layout and batching
// alone, and with the drawing) and the draw calls. (That a steady frame allocates nothing is a test.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UISystem.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void BuildMenu(gv::World& world) {
    using F = gv::UIFactory;
    gv::GameObject* canvas = F::Canvas(world, "Menu");
    for (int i = 0; i < 60; ++i) {
        const gv::Vec2 at{30.0f + static_cast<float>(i % 10) * 185.0f, 30.0f + static_cast<float>(i / 10) * 120.0f};
        F::TextButton(*canvas, "Level", "Level " + std::to_string(i + 1), F::At({0, 0}, at, {170, 100}, {0, 0}));
    }
    F::Scroll(*canvas, "List", F::At({0, 1}, {30, -30}, {600, 300}, {0, 1}), {580, 1200});
    F::HorizontalSlider(*canvas, "Volume", F::At({0.5f, 1}, {0, -200}, {500, 70}, {0.5f, 1}));
    F::LabelledToggle(*canvas, "Sound", "Sound", F::At({0.5f, 1}, {0, -100}, {400, 70}, {0.5f, 1}));
    F::TextField(*canvas, "Name", F::At({1, 1}, {-30, -30}, {600, 90}, {1, 1}), "Map name");
}

void RunInterfaceFrame(benchmark::State& state, bool draw) {
    gv::Renderer renderer;
    gv::World world;
    if (!renderer.AttachOffscreen(gv::Window::kDefaultWidth, gv::Window::kDefaultHeight, world)) {
        state.SkipWithError("no software renderer");
        return;
    }
    gv::VirtualInput input;
    gv::UISystem ui(world, &input);
    BuildMenu(world);
    renderer.RenderFrame();  // letters are rasterised on the first frame
    gv::DrawList list;
    gv::OverlayContext context{renderer.sdl(), &list, renderer.outputSize(), &renderer.atlas(), renderer.atlasTexture()};
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ui.OnStage(gv::FrameStage::Input);
        if (draw) {
            renderer.RenderFrame();
        } else {
            list.Clear();
            ui.DrawOverlay(context);
            list.Sort();
        }
    }
    const double secondsPerFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                                   static_cast<double>(state.iterations());
    state.counters["frame_ratio"] = secondsPerFrame / kFrameSeconds;
    state.counters["draw_calls"] = draw ? renderer.overlayDrawCallsLastFrame() : list.BatchCount();
}

void BM_InterfaceLayoutAndBatching(benchmark::State& state) { RunInterfaceFrame(state, false); }
void BM_InterfaceFrameDrawn(benchmark::State& state) { RunInterfaceFrame(state, true); }

BENCHMARK(BM_InterfaceLayoutAndBatching)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterfaceFrameDrawn)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
