// Painting in the map editor: one brush stroke of a finger over 100 cells of a 200 x 100 map of five
// layers, from the finger's pointer events through the drawing surface to the painted layer's
// meshes rebuilt and put in the frame's draw list. Bar: 0.1 of one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerDispatcher.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"
#include "game/Art/ArtAtlas.h"
#include "game/MapEditor/MapEditorCamera.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/MapEditor/MapEditorWorkspace.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int32_t kWidthCells = 200;
constexpr int32_t kHeightCells = 100;
constexpr int kStrokeCells = 100;
constexpr const char* kLayers[] = {"Background", "Wires", "Ground", "Environment", "Enemies"};
const gv::Vec2i kScreen{1920, 1080};

void ReportShareOfFrame(benchmark::State& state) {
    state.counters["share_of_60Hz_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EditorBrushStrokeOf100Cells(benchmark::State& state) {
    gv::World world;
    world.BeginConstruction();
    gv::GameObject* level = world.CreateObject("Level");
    auto* group = level->AddComponent<gv::TilemapGroup>();
    for (const char* name : kLayers) group->AddLayer(name);
    group->SetBrushes(gv::TileBrushSet::LoadFile(GRIMVALE_SOURCE_ASSETS "/tiles/brushes.json"));
    auto* core = level->AddComponent<MapEditorCore>();
    // A full map: ground with rooms carved in, walls behind them.
    for (int32_t y = 0; y < kHeightCells; ++y) {
        for (int32_t x = 0; x < kWidthCells; ++x) {
            const bool room = (x % 40) > 4 && (y % 20) > 4;
            group->FindLayer(room ? "Background" : "Ground")->SetTile(x, y, gv::TileData::BrushTile(room ? 2 : 1));
        }
    }
    gv::TilemapRenderer::AddForEveryLayer(*group);
    // The view as the editor shows it at its widest zoom, looking at the middle of the map.
    auto* camera = world.CreateObject("Camera")->AddComponent<gv::Camera>();
    camera->transform().SetPosition({kWidthCells / 2.0f, kHeightCells / 2.0f, 0.0f});
    camera->SetOrthographicSize(10.0f);
    gv::GameObject* root = world.CreateObject("Canvas");
    auto* canvas = root->AddComponent<gv::UICanvas>();
    gv::GameObject* surface = world.CreateObject("Surface");
    surface->transform().SetParent(&root->transform());
    auto* rect = surface->AddComponent<gv::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    surface->AddComponent<gv::Image>();
    surface->AddComponent<MapEditorWorkspace>()->Wire(core, camera);
    surface->AddComponent<MapEditorCamera>()->Wire(core, camera);
    world.EndConstruction();
    core->SetTilemapGroup(group);
    core->SetCurrentLayer("Ground");
    core->ChangeEditorState(true);

    std::vector<gv::TilemapRenderer*> renderers;
    level->GetComponents<gv::TilemapRenderer>(renderers);
    gv::DrawList drawList;
    gv::RenderContext context;
    context.drawList = &drawList;
    context.atlas = &gv::ArtAtlas::Shared();
    auto draw = [&] {
        drawList.Clear();
        context.view = camera->View(kScreen);
        context.cullMin = context.view.worldMin() - gv::Vec2{2, 2};
        context.cullMax = context.view.worldMax() + gv::Vec2{2, 2};
        for (gv::TilemapRenderer* renderer : renderers) renderer->Draw(context);
    };
    draw();  // every layer's meshes are built once, as on the editor's first frame

    // A stroke over 100 cells, one pointer event a cell, in four rows of 25 (the screen is about 35
    // cells wide at this zoom); strokes alternate ground and empty so every one changes all its cells.
    const float pixelsPerUnit = static_cast<float>(kScreen.y) / (2.0f * camera->orthographicSize());
    auto cellCentre = [&](int index) {
        const int row = index / 25;
        const int column = row % 2 == 0 ? index % 25 : 24 - index % 25;
        return gv::Vec2{static_cast<float>(kScreen.x) / 2.0f + (static_cast<float>(column) - 12.0f + 0.5f) * pixelsPerUnit,
                        static_cast<float>(kScreen.y) / 2.0f - (static_cast<float>(row) - 2.0f + 0.5f) * pixelsPerUnit};
    };
    std::vector<gv::PointerEvent> stroke;
    // Down a little off the first cell's centre: the move onto it is already a drag.
    stroke.push_back({.fingerId = 1, .phase = gv::PointerPhase::Down, .positionPixels = cellCentre(0) - gv::Vec2{20, 0}});
    for (int cell = 0; cell < kStrokeCells; ++cell)
        stroke.push_back({.fingerId = 1, .phase = gv::PointerPhase::Move, .positionPixels = cellCentre(cell)});
    stroke.push_back({.fingerId = 1, .phase = gv::PointerPhase::Up, .positionPixels = cellCentre(kStrokeCells - 1)});
    gv::PointerDispatcher dispatcher;
    canvas->Layout(kScreen);
    // The stroke paints exactly its 100 cells, or it measures nothing.
    const uint32_t platform = (4u << 16) | 4u;
    core->SetCurrentItem(platform);
    dispatcher.Dispatch(*canvas, stroke);
    int painted = 0;
    const gv::TilemapLayer& layer = *group->FindLayer("Ground");
    for (int32_t cy = 0; cy < kHeightCells; ++cy)
        for (int32_t cx = 0; cx < kWidthCells; ++cx) painted += layer.GetTile(cx, cy) == platform ? 1 : 0;
    if (painted != kStrokeCells) {
        state.SkipWithError("the stroke did not paint its 100 cells");
        return;
    }
    bool ground = false;
    for (auto _ : state) {
        core->SetCurrentItem(ground ? gv::TileData::BrushTile(1) : gv::TileData::kEmptyWord);
        ground = !ground;
        dispatcher.Dispatch(*canvas, stroke);
        draw();
    }
    state.counters["cells_per_stroke"] = static_cast<double>(kStrokeCells);
    core->ForgetHistory();
    ReportShareOfFrame(state);
}
BENCHMARK(BM_EditorBrushStrokeOf100Cells)->Unit(benchmark::kMillisecond);

}  // namespace
