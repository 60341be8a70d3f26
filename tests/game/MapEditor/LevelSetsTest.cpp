// The hand-made level sets as shipped: the map files match their level texts, load whole, and can
// be finished.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Platform/TemporaryFolder.h"
#include "engine/Tilemap/SceneTileObjectFactory.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/GameComponents.h"
#include "game/MapEditor/MapFile.h"
#include "game/MapEditor/MapLoader.h"
#include "game/World/Environment/Key.h"

namespace fs = std::filesystem;
using gv::TileData;
using gv::Vec2i;

namespace {

const fs::path kAssets = GRIMVALE_SOURCE_ASSETS;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json SetsFile() { return nlohmann::json::parse(ReadText(kAssets / "maps/sets.json")); }

// Every map file of a set, in order.
std::vector<fs::path> MapsOf(const std::string& folder) {
    std::vector<fs::path> maps;
    for (const auto& entry : fs::directory_iterator(kAssets / "maps" / folder))
        if (entry.path().extension() == ".map") maps.push_back(entry.path());
    std::sort(maps.begin(), maps.end());
    return maps;
}

std::vector<fs::path> AllMaps() {
    std::vector<fs::path> all;
    const nlohmann::json sets = SetsFile();
    for (const auto& set : sets["sets"]) {
        for (const fs::path& map : MapsOf(set["folder"].get<std::string>())) all.push_back(map);
    }
    return all;
}

// A level scene's layers with one map loaded into them.
class LoadedLevel {
public:
    explicit LoadedLevel(const fs::path& file) : text(ReadText(file)) {
        const nlohmann::json sets = SetsFile();
        world.BeginConstruction();
        gv::GameObject* object = world.CreateObject("Level");
        group = object->AddComponent<gv::TilemapGroup>();
        for (const auto& name : sets["layers"]) group->AddLayer(name.get<std::string>());
        loader = object->AddComponent<MapLoader>();
        world.EndConstruction();
        const auto& finder = sets["issueFinder"];
        loader->issueFinder().m_tilemapName = finder["m_tilemapName"].get<std::string>();
        loader->issueFinder().m_entranceTileId = finder["m_entranceTileId"].get<int>();
        loader->issueFinder().m_exitTileId = finder["m_exitTileId"].get<int>();
        std::string error;
        map = MapFile::Parse(text, error);
        if (!map) ADD_FAILURE() << file << ": " << error;
        loaded = map && loader->ApplyMapData(*map);
    }

    // Cells of a layer whose tile id is that brush's fixed tile.
    std::vector<Vec2i> CellsWith(const char* layerName, int tileId) const {
        std::vector<Vec2i> cells;
        const gv::TilemapLayer& layer = *group->FindLayer(layerName);
        for (int32_t y = layer.minY(); y <= layer.maxY(); ++y)
            for (int32_t x = layer.minX(); x <= layer.maxX(); ++x)
                if (layer.GetTile(x, y) != TileData::kEmptyWord && TileData::TileIdOf(layer.GetTile(x, y)) == tileId)
                    cells.push_back({x, y});
        return cells;
    }

    // A rough finishability check: a 4-connected path of cells with no Ground tile, inside the
    // Ground layer's rectangle, from the entrance to the exit. It ignores jump heights, doors and
    // hazards; the level texts keep steps and gaps within a jump.
    bool OpenPathJoins(Vec2i from, Vec2i to) const {
        const gv::TilemapLayer& ground = *group->FindLayer(gv::TilemapGroup::kGroundLayer);
        const gv::RectI bounds = ground.extent();
        std::set<std::pair<int32_t, int32_t>> seen{{from.x, from.y}};
        std::deque<Vec2i> open{from};
        while (!open.empty()) {
            const Vec2i cell = open.front();
            open.pop_front();
            if (cell == to) return true;
            for (Vec2i step : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}}) {
                const Vec2i next = cell + step;
                if (!bounds.Contains(next) || ground.GetTile(next) != TileData::kEmptyWord) continue;
                if (seen.insert({next.x, next.y}).second) open.push_back(next);
            }
        }
        return false;
    }

    std::string text;
    std::optional<MapData> map;
    gv::World world;
    gv::TilemapGroup* group = nullptr;
    MapLoader* loader = nullptr;
    bool loaded = false;
};

int TileIdOfBrush(const char* name) {
    static const auto brushes = gv::TileBrushSet::LoadFile((kAssets / "tiles/brushes.json").string());
    const gv::TileBrush* brush = brushes->FindByName(name);
    if (!brush) ADD_FAILURE() << "no brush " << name;
    return brush ? brush->fixedTileId : -1;
}

TEST(LevelSetsTest, MapFilesAreWhatTheLevelTextsMake) {
    gv::test::TemporaryFolder out;
    const std::string command = "python3 '" + (kAssets / "../tools/build_maps.py").string() + "' --assets '" +
                                kAssets.string() + "' --out '" + out.path().string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    size_t compared = 0;
    const nlohmann::json sets = SetsFile();
    for (const auto& set : sets["sets"]) {
        const std::string folder = set["folder"].get<std::string>();
        std::set<std::string> shipped, made;
        for (const fs::path& map : MapsOf(folder)) shipped.insert(map.filename().string());
        for (const auto& entry : fs::directory_iterator(out.path() / folder)) made.insert(entry.path().filename().string());
        EXPECT_EQ(shipped, made) << folder << ": every text makes a shipped map, and every shipped map has its text";
        for (const std::string& name : shipped) {
            if (!made.count(name)) continue;
            EXPECT_EQ(ReadText(kAssets / "maps" / folder / name), ReadText(out.path() / folder / name))
                << folder << "/" << name << " differs from its text: run tools/build_maps.py";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u);
}

// The level scene's content for loading maps as the game does: the tile objects come alive, so the
// link loaders find their keys, doors and chests.
class LiveContent {
public:
    LiveContent() : m_previousRoot(gv::Resources::Root()) {
        gv::Resources::SetRoot(kAssets);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
    }
    ~LiveContent() {
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousRoot);
    }
    gv::SceneTileObjectFactory factory;

private:
    fs::path m_previousRoot;
};

// A level scene's layers, brushes and link loaders as sets.json gives them, with tile objects.
struct LiveLevel {
    LiveLevel(LiveContent& content) {
        const nlohmann::json sets = SetsFile();
        world.BeginConstruction();
        gv::GameObject* object = world.CreateObject("Level");
        group = object->AddComponent<gv::TilemapGroup>();
        for (const auto& name : sets["layers"]) group->AddLayer(name.get<std::string>());
        group->SetBrushes(gv::TileBrushSet::LoadFile((kAssets / "tiles/brushes.json").string()));
        group->SetTileObjectFactory(&content.factory);
        loader = object->AddComponent<MapLoader>();
        world.EndConstruction();
        const auto& links = sets["links"];
        loader->keyDoorLoader() = {links["keyTileId"].get<int>(), links["doorTileId"].get<int>(), links["layer"].get<std::string>()};
        loader->chestLoader() = {links["chestTileId"].get<int>(), links["layer"].get<std::string>()};
    }
    ~LiveLevel() { group->SetTileObjectFactory(nullptr); }
    gv::World world;
    gv::TilemapGroup* group = nullptr;
    MapLoader* loader = nullptr;
};

// Saved by the game's own writer, every shipped map comes back byte for byte, its links collected
// from the keys, doors and chests the load linked; loaded again, it keeps them.
TEST(LevelSetsTest, EveryLevelKeepsItsTilesAndLinksThroughASaveAndALoad) {
    LiveContent content;
    for (const fs::path& file : AllMaps()) {
        const std::string text = ReadText(file);
        std::string error;
        const std::optional<MapData> map = MapFile::Parse(text, error);
        ASSERT_TRUE(map) << file << ": " << error;
        LiveLevel level(content);
        ASSERT_TRUE(level.loader->ApplyMapData(*map)) << file;
        const MapData saved = level.loader->BuildMapData(map->mapName);
        EXPECT_EQ(MapFile::ToText(saved), text) << file;

        LiveLevel again(content);
        ASSERT_TRUE(again.loader->ApplyMapData(saved)) << file;
        EXPECT_EQ(again.loader->BuildMapData(map->mapName).logicData, map->logicData) << file;
    }
}

TEST(LevelSetsTest, EveryLevelHasOneEntranceAndOneExitJoinedByOpenCells) {
    const int entrance = TileIdOfBrush("Entrance");
    const int exit = TileIdOfBrush("Exit");
    for (const fs::path& file : AllMaps()) {
        LoadedLevel level(file);
        ASSERT_TRUE(level.loaded) << file;
        IssueType issue = IssueType::None;
        EXPECT_TRUE(level.loader->CheckMap(issue)) << file << " issue " << static_cast<int>(issue);
        const auto entrances = level.CellsWith("Environment", entrance);
        const auto exits = level.CellsWith("Environment", exit);
        ASSERT_EQ(entrances.size(), 1u) << file;
        ASSERT_EQ(exits.size(), 1u) << file;
        EXPECT_TRUE(level.OpenPathJoins(entrances[0], exits[0])) << file;
    }
}

TEST(LevelSetsTest, SetsHoldTheirLevelsAndCoreLevelsCarryTheirPieces) {
    EXPECT_GE(MapsOf("sprint").size(), 12u);
    ASSERT_GE(MapsOf("core").size(), 20u);
    const int key = TileIdOfBrush("Key");
    const int door = TileIdOfBrush("Door");
    const int chest = TileIdOfBrush("Chest");
    // Each of the twelve relics of the catalogue is in exactly one level, once.
    constexpr int kRelics = 12;
    std::map<int, size_t> relicLevels;
    std::set<int32_t> chestIds;
    for (const fs::path& file : AllMaps()) {
        LoadedLevel level(file);
        ASSERT_TRUE(level.loaded) << file;
        const LogicData& logic = *level.map->logicData;
        // Links name key, door and chest cells, and chest ids are unique across both sets.
        for (const KeyDoorLink& link : *logic.keyDoorLinks) {
            EXPECT_EQ(TileData::TileIdOf(level.group->FindLayer("Environment")->GetTile(link.keyPosition)), key) << file;
            EXPECT_EQ(TileData::TileIdOf(level.group->FindLayer("Environment")->GetTile(link.doorPosition)), door) << file;
        }
        EXPECT_EQ(logic.keyDoorLinks->size(), level.CellsWith("Environment", key).size()) << file;
        EXPECT_EQ(logic.chestLinks->size(), level.CellsWith("Environment", chest).size()) << file;
        for (const ChestLink& link : *logic.chestLinks) EXPECT_TRUE(chestIds.insert(link.chestId).second) << file;
        for (int relic = 1; relic <= kRelics; ++relic) {
            const std::string brush = relic == 1 ? "Relic" : (relic < 10 ? "Relic0" : "Relic") + std::to_string(relic);
            relicLevels[relic] += level.CellsWith("Environment", TileIdOfBrush(brush.c_str())).size();
        }

        if (file.parent_path().filename() != "core") continue;
        EXPECT_EQ(level.CellsWith("Environment", TileIdOfBrush("Module")).size(), 3u) << file;
        EXPECT_FALSE(level.CellsWith("Environment", TileIdOfBrush("Checkpoint")).empty()) << file;
        EXPECT_FALSE(logic.keyDoorLinks->empty()) << file;
    }
    for (int relic = 1; relic <= kRelics; ++relic) EXPECT_EQ(relicLevels[relic], 1u) << "relic " << relic;
}

// In a level scene the brushes bring their objects: the entrance the respawner looks for, and the
// key and door objects the links are applied to.
TEST(LevelSetsTest, LoadingALevelCreatesItsTileObjects) {
    const fs::path previousRoot = gv::Resources::Root();
    gv::Resources::SetRoot(kAssets);
    // The tile objects are real content: their layers and components must be known.
    gv::Layers::LoadFromAssets();
    gv::RegisterEngineComponents();
    RegisterGameComponents();
    {
        gv::SceneTileObjectFactory factory;
        const nlohmann::json sets = SetsFile();
        gv::World world;
        world.BeginConstruction();
        gv::GameObject* object = world.CreateObject("Level");
        auto* group = object->AddComponent<gv::TilemapGroup>();
        for (const auto& name : sets["layers"]) group->AddLayer(name.get<std::string>());
        group->SetBrushes(gv::TileBrushSet::LoadFile((kAssets / "tiles/brushes.json").string()));
        group->SetTileObjectFactory(&factory);
        auto* loader = object->AddComponent<MapLoader>();
        world.EndConstruction();
        std::string error;
        const std::optional<MapData> map = MapFile::Parse(ReadText(kAssets / "maps/core/01.map"), error);
        ASSERT_TRUE(map) << error;
        ASSERT_TRUE(loader->ApplyMapData(*map));

        gv::GameObject* entrance = world.FindWithTag("Respawn");
        ASSERT_NE(entrance, nullptr);
        const gv::TilemapLayer& environment = *group->FindLayer("Environment");
        for (const KeyDoorLink& link : *map->logicData->keyDoorLinks) {
            ASSERT_NE(environment.GetTileObject(link.keyPosition), nullptr);
            ASSERT_NE(environment.GetTileObject(link.doorPosition), nullptr);
            EXPECT_EQ(environment.GetTileObject(link.keyPosition)->name(), "Key");
            EXPECT_EQ(environment.GetTileObject(link.doorPosition)->name(), "Door");
        }
        group->SetTileObjectFactory(nullptr);
    }
    gv::Layers::ResetToBuiltIn();
    gv::Resources::SetRoot(previousRoot);
}

// A rough measure of difficulty: spike cells and enemies and traps. Each set's later half carries
// more of them than its first half, and its last level more than its first.
TEST(LevelSetsTest, HazardsGrowThroughEachSet) {
    const int spikes = TileIdOfBrush("Spikes");
    for (const char* folder : {"sprint", "core"}) {
        std::vector<size_t> hazards;
        for (const fs::path& file : MapsOf(folder)) {
            LoadedLevel level(file);
            ASSERT_TRUE(level.loaded) << file;
            const gv::TilemapLayer& enemies = *level.group->FindLayer("Enemies");
            size_t count = level.CellsWith("Environment", spikes).size();
            for (int32_t y = enemies.minY(); y <= enemies.maxY(); ++y)
                for (int32_t x = enemies.minX(); x <= enemies.maxX(); ++x) count += enemies.GetTile(x, y) != TileData::kEmptyWord;
            hazards.push_back(count);
        }
        ASSERT_GE(hazards.size(), 2u);
        const size_t half = hazards.size() / 2;
        const size_t early = std::accumulate(hazards.begin(), hazards.begin() + static_cast<ptrdiff_t>(half), size_t{0});
        const size_t late = std::accumulate(hazards.end() - static_cast<ptrdiff_t>(half), hazards.end(), size_t{0});
        EXPECT_GT(late, early) << folder;
        EXPECT_GT(hazards.back(), hazards.front()) << folder;
    }
}

}  // namespace

namespace {

// Two keys and two doors on the Environment layer, linked crosswise; `links` as given.
MapData TwoPairMap(std::vector<KeyDoorLink> links) {
    const uint32_t key = (41u << 16) | 41u;
    const uint32_t door = (42u << 16) | 42u;
    MapData map;
    map.mapName = "pairs";
    map.tilemapGroupData = std::vector<TilemapData>{{"Environment", 0, 0, 3, 0, std::vector<uint32_t>{key, key, door, door}}};
    map.logicData = LogicData{std::move(links), std::vector<ChestLink>{}};
    return map;
}

TEST(LevelSetsTest, LinksApplyInFileOrderUntilOneNamesAMissingTile) {
    LiveContent content;
    const KeyDoorLink first{{0, 0}, {3, 0}};
    const KeyDoorLink second{{1, 0}, {2, 0}};
    {
        LiveLevel level(content);
        ASSERT_TRUE(level.loader->ApplyMapData(TwoPairMap({first, second})));
        EXPECT_EQ(level.loader->BuildMapData("pairs").logicData->keyDoorLinks, (std::vector<KeyDoorLink>{first, second}));
    }
    {
        // The second link names an empty cell as its key: only the first is applied, and the third,
        // though sound, is not either.
        LiveLevel level(content);
        ASSERT_TRUE(level.loader->ApplyMapData(TwoPairMap({first, {{7, 0}, {2, 0}}, second})));
        EXPECT_EQ(level.loader->BuildMapData("pairs").logicData->keyDoorLinks, (std::vector<KeyDoorLink>{first}));
        const gv::TilemapLayer& layer = *level.group->FindLayer("Environment");
        EXPECT_EQ(layer.GetTileObject({1, 0})->GetComponent<Key>()->GetDoor(), nullptr);
    }
}

}  // namespace
