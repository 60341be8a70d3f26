// Opening a hand-made level: a 200 x 100 map of five layers read from its file, checked and applied
// to the layers. The bar is half of one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Core/World.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/MapEditor/MapFile.h"
#include "game/MapEditor/MapLoader.h"
#include "game/Utils/SaveUtils.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int32_t kWidthCells = 200;
constexpr int32_t kHeightCells = 100;
constexpr const char* kLayers[] = {"Background", "Wires", "Ground", "Environment", "Enemies"};

void ReportShareOfFrame(benchmark::State& state) {
    state.counters["share_of_60Hz_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A level-like map: solid ground with carved rooms, background behind them, sparse decoration.
MapData LevelLikeMap() {
    MapData map;
    map.mapName = "bench";
    map.logicData = LogicData{std::vector<KeyDoorLink>{}, std::vector<ChestLink>{}};
    map.tilemapGroupData.emplace();
    for (int layer = 0; layer < 5; ++layer) {
        TilemapData& entry = map.tilemapGroupData->emplace_back();
        entry = {kLayers[layer], 0, 0, kWidthCells - 1, kHeightCells - 1, std::vector<uint32_t>{}};
        for (int32_t y = 0; y < kHeightCells; ++y) {
            for (int32_t x = 0; x < kWidthCells; ++x) {
                const bool room = (x % 40) > 4 && (y % 20) > 4;
                bool painted = false;
                switch (layer) {
                    case 0: painted = room; break;
                    case 2: painted = !room; break;
                    default: painted = room && (x * 7 + y * 13 + layer) % 29 == 0; break;
                }
                entry.tiles->push_back(painted ? gv::TileData::BrushTile(layer + 1) : gv::TileData::kEmptyWord);
            }
        }
    }
    return map;
}

void BM_LoadAndApplyMap(benchmark::State& state) {
    char folder[] = "/tmp/grimvale-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    SaveUtils::SetRoot(folder);
    SaveUtils::InternalSaveJSON("bench.map", LevelLikeMap());

    gv::World world;
    world.BeginConstruction();
    gv::GameObject* object = world.CreateObject("Level");
    auto* group = object->AddComponent<gv::TilemapGroup>();
    for (const char* name : kLayers) group->AddLayer(name);
    auto* loader = object->AddComponent<MapLoader>();
    world.EndConstruction();
    loader->SetPath("bench.map");
    for (auto _ : state) {
        if (!loader->Load()) state.SkipWithError("the map did not load");
    }
    ReportShareOfFrame(state);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAndApplyMap)->Unit(benchmark::kMillisecond);

}  // namespace
