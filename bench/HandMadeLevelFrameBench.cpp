// One frame of the hand-made level with the most objects (coins, modules, keys, doors, lifts, fans,
// hoops, chests, enemies and traps), loaded into the real "Game" scene as the game loads it, every
// object kept awake, the character standing at the entrance and nothing drawn: the bar is 0.03 of a
// 60 Hz frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "app/EngineRuntime.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/GameComponents.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Mail/Mail.h"
#include "game/MapEditor/MapFile.h"
#include "game/MapEditor/MapLoader.h"
#include "game/Utils/SaveUtils.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFramesPerSecond = 60.0;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr uint32_t kEmptyWord = 0xFFFFFFFFu;

// The shipped map whose object layers hold the most tiles.
fs::path DensestMap(size_t& tiles) {
    fs::path densest;
    tiles = 0;
    for (const char* set : {"sprint", "core"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(GRIMVALE_SOURCE_ASSETS) / "maps" / set)) {
            std::string error;
            const std::optional<MapData> map = MapFile::Parse(*SaveUtils::ReadFile(entry.path()), error);
            if (!map) continue;
            size_t count = 0;
            for (const TilemapData& layer : *map->tilemapGroupData) {
                if (layer.name != "Environment" && layer.name != "Enemies") continue;
                for (uint32_t word : *layer.tiles) count += word != kEmptyWord;
            }
            if (count > tiles) {
                tiles = count;
                densest = entry.path();
            }
        }
    }
    return densest;
}

void BM_FrameOfTheDensestHandMadeLevel(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("gv-bench-level-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    gv::DataFolder::SetOverride(folder);
    SaveUtils::SetRoot(folder);
    gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    gv::Layers::LoadFromAssets();
    gv::RegisterEngineComponents();
    RegisterGameComponents();
    size_t tiles = 0;
    const fs::path map = DensestMap(tiles);
    {
        // Each run of the benchmark is a new start of the game: the last run's world took the mailbox along.
        Mail::ResetAfterShutdown();
        gv::World world;
        gv::EngineRuntime engine(world);
        // The map goes where the scene's loader reads it: a file in the data folder.
        fs::copy_file(map, folder / "densest.map", fs::copy_options::overwrite_existing);
        gv::SceneManager& scenes = world.scenes();
        Mail::AddPackage("Game", "MapPath", Boxed(std::string("densest.map")));
        scenes.LoadSceneNow("Game");
        // Every object of the level stays awake, however far from the character.
        if (OptimizationCore* culling = OptimizationCore::SceneInstance()) culling->activeDistance = 1.0e6f;
        for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrameSeconds);
        const MapLoader* loader = world.FindObjectOfType<MapLoader>();
        std::string error;
        const std::optional<MapData> expected = MapFile::Parse(*SaveUtils::ReadFile(map), error);
        if (!loader || !expected || loader->mapName() != expected->mapName) {
            state.SkipWithError((std::string("the level scene did not load the densest map: ") + (loader ? loader->mapName() : std::string("no loader"))).c_str());
            return;
        }
        const auto* group = loader->gameObject().GetComponent<gv::TilemapGroup>();
        size_t tileObjects = 0;
        for (const auto& layer : group->layers()) tileObjects += layer->tileObjectCount();
        state.counters["tile_objects"] = static_cast<double>(tileObjects);
        state.SetLabel(map.parent_path().filename().string() + "/" + map.filename().string());
        state.counters["object_tiles"] = static_cast<double>(tiles);
        state.counters["objects"] = static_cast<double>(world.objects().size());

        for (auto _ : state) world.Frame(kFrameSeconds);

        state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    gv::DataFolder::SetOverride({});
    fs::remove_all(folder);
}
BENCHMARK(BM_FrameOfTheDensestHandMadeLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
