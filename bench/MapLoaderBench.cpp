// Opening a hand-made level as the "Game" scene opens it (LevelManager): the game's brushes read,
// the layers given their drawing, ground collider and far walls, the map read from its file,
// checked and applied to the layers with every tile object created from its template (coins,
// enemies, traps, the entrance and the exit), meshes and colliders rebuilt, then the ground's shapes
// rebuilt once more at the scene's first frame. Each load goes into a fresh level object; the last
// one's objects are removed outside the timing.
//
// - The largest level of the sets, as shipped.
// - A 200 x 100 map of five layers made of that level repeated: bar 0.1 of a 60 Hz frame.
// - A map whose enemy layer is full of turrets, 32 to 256 cells on a side, opened in the "Game" scene
//   with its first frame: the time grows with the number of cells, no faster (the reported
//   complexity).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "PlayingWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tilemap/TilemapLayer.h"
#include "game/Helpers/PlayableLevel.h"
#include "game/MapEditor/LevelSets.h"
#include "game/MapEditor/MapFile.h"
#include "game/MapEditor/MapLoader.h"
#include "game/Utils/SaveUtils.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// The layers of the "Game" scene's level object, in its order.
constexpr const char* kSceneLayers[] = {"Background", "Wires", "Ground", "Environment", "Enemies", "Foreground"};
// The five layers of the large map.
constexpr const char* kMapLayers[] = {"Background", "Wires", "Ground", "Environment", "Enemies"};
constexpr int32_t kWidthCells = 200;
constexpr int32_t kHeightCells = 100;
constexpr const char* kLargestHandMadeMap = "maps/core/12.map";
constexpr const char* kLargestMapSet = "Core";
constexpr int kLargestMapNumber = 12;
// The scene's fallback map, read by the loader when the scene wakes.
constexpr const char* kSceneMapAsset = "maps/sprint/01.map";
constexpr const char* kBrushesFile = "tiles/brushes.json";
constexpr const char* kMapFile = "bench.map";
constexpr int kTurretBrush = 20;

void ReportShareOfFrame(benchmark::State& state) {
    state.counters["share_of_60Hz_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

MapData HandMadeMap() {
    std::string error;
    std::optional<MapData> map = MapFile::Parse(gv::Resources::ReadText(kLargestHandMadeMap).value_or(""), error);
    return map.value_or(MapData{});
}

// The hand-made map repeated over width x height cells of each of the five layers.
MapData RepeatedMap(const MapData& source, int32_t width, int32_t height) {
    // The repeat covers the ground's rectangle, which holds every other layer.
    const TilemapData* ground = nullptr;
    for (const TilemapData& layer : *source.tilemapGroupData)
        if (layer.name == "Ground") ground = &layer;
    MapData map;
    map.mapName = "bench";
    map.logicData = LogicData{std::vector<KeyDoorLink>{}, std::vector<ChestLink>{}};
    map.tilemapGroupData.emplace();
    if (!ground) return map;
    const int32_t repeatWidth = ground->maxX - ground->minX + 1;
    const int32_t repeatHeight = ground->maxY - ground->minY + 1;
    for (const char* name : kMapLayers) {
        const TilemapData* from = nullptr;
        for (const TilemapData& layer : *source.tilemapGroupData)
            if (layer.name == name) from = &layer;
        TilemapData& entry = map.tilemapGroupData->emplace_back();
        entry = {name, 0, 0, width - 1, height - 1, std::vector<uint32_t>{}};
        entry.tiles->reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const int32_t sx = ground->minX + x % repeatWidth, sy = ground->minY + y % repeatHeight;
                uint32_t word = gv::TileData::kEmptyWord;
                if (from && sx >= from->minX && sx <= from->maxX && sy >= from->minY && sy <= from->maxY) {
                    const int32_t fromWidth = from->maxX - from->minX + 1;
                    word = (*from->tiles)[static_cast<size_t>((sy - from->minY) * fromWidth + (sx - from->minX))];
                }
                entry.tiles->push_back(word);
            }
        }
    }
    return map;
}

// A side x side map: ground all round, and a turret on every cell of the enemy layer.
MapData TurretMap(int32_t side) {
    MapData map;
    map.mapName = "turrets";
    map.logicData = LogicData{std::vector<KeyDoorLink>{}, std::vector<ChestLink>{}};
    map.tilemapGroupData.emplace();
    TilemapData& ground = map.tilemapGroupData->emplace_back();
    ground = {"Ground", -1, -1, side, side, std::vector<uint32_t>{}};
    for (int32_t y = -1; y <= side; ++y)
        for (int32_t x = -1; x <= side; ++x) {
            const bool wall = x < 0 || y < 0 || x == side || y == side;
            ground.tiles->push_back(wall ? gv::TileData::BrushTile(1) : gv::TileData::kEmptyWord);
        }
    TilemapData& enemies = map.tilemapGroupData->emplace_back();
    enemies = {"Enemies", 0, 0, side - 1, side - 1,
               std::vector<uint32_t>(static_cast<size_t>(side) * static_cast<size_t>(side), gv::TileData::BrushTile(kTurretBrush))};
    return map;
}

// The look the sets give their largest level: the loads below wear it.
const std::string& LargestMapTheme() {
    static const std::string theme = [] {
        const LevelSets sets = LevelSets::Load(gv::Resources::Root());
        const LevelSets::Set* core = sets.FindSet(kLargestMapSet);
        return core ? core->ThemeOfLevel(kLargestMapNumber) : std::string();
    }();
    return theme;
}

// What LevelManager does with the scene's level object: the brushes and the level's drawing, collider
// and far walls (LoadMap, in its Awake), the map loaded, and the ground's shapes at its Start.
bool LoadAsTheGameSceneDoes(gv::World& world) {
    world.BeginConstruction();
    gv::GameObject* level = world.CreateObject("Level");
    auto* group = level->AddComponent<gv::TilemapGroup>();
    for (const char* name : kSceneLayers) group->AddLayer(name);
    auto* loader = level->AddComponent<MapLoader>();
    loader->SetMapAsset(std::make_shared<const TextAsset>(
        TextAsset{kSceneMapAsset, gv::Resources::ReadText(kSceneMapAsset).value_or("")}));
    world.EndConstruction();
    group->SetBrushes(gv::TileBrushSet::LoadFile(gv::Resources::PathOf(kBrushesFile).string()));
    PlayableLevel::Prepare(*level);
    loader->SetPath(kMapFile);
    const bool loaded = loader->Load();
    PlayableLevel::Finish(*group, LargestMapTheme());
    return loaded;
}

// `makeMap` runs once the game's content is there, and the map goes to the game's data folder.
void LoadMap(benchmark::State& state, const std::function<MapData()>& makeMap) {
    PlayingWorld& game = PlayingWorld::Shared();
    game.ClearScene();
    SaveUtils::InternalSaveJSON(kMapFile, makeMap());
    size_t objects = 0;
    for (auto _ : state) {
        if (!LoadAsTheGameSceneDoes(game.world())) state.SkipWithError("the map did not load");
        state.PauseTiming();
        objects = game.world().objects().size();
        game.ClearScene();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    ReportShareOfFrame(state);
}

void BM_LoadLargestHandMadeMap(benchmark::State& state) { LoadMap(state, HandMadeMap); }
BENCHMARK(BM_LoadLargestHandMadeMap)->Unit(benchmark::kMillisecond);

void BM_LoadAndApplyMap(benchmark::State& state) {
    LoadMap(state, [] { return RepeatedMap(HandMadeMap(), kWidthCells, kHeightCells); });
}
BENCHMARK(BM_LoadAndApplyMap)->Unit(benchmark::kMillisecond);

// The whole "Game" scene with the map, and its first frame, in which the turrets far from the
// character switch themselves off.
void BM_LoadMapFullOfTurrets(benchmark::State& state) {
    const auto side = static_cast<int32_t>(state.range(0));
    PlayingWorld& game = PlayingWorld::Shared();
    SaveUtils::InternalSaveJSON(kMapFile, TurretMap(side));
    size_t objects = 0;
    for (auto _ : state) {
        game.StartMapLevel(kMapFile);
        game.RunFrames(1);
        state.PauseTiming();
        objects = game.world().objects().size();
        game.ClearScene();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetComplexityN(static_cast<int64_t>(side) * side);
    ReportShareOfFrame(state);
}
BENCHMARK(BM_LoadMapFullOfTurrets)->RangeMultiplier(2)->Range(32, 256)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
