/*
 * Reads the level-set description into one object and checks single map files against it. Load
 * fills in the brushes, layer names, tile ids and sorted map lists, and throws when the
 * description does not hold what it needs. CheckMap builds a scratch level from those values, puts
 * the map on it, then counts and looks up tiles there. It returns its findings as text, and stops
 * early when the map cannot be placed at all.
 */
#include "game/MapEditor/LevelSets.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Core/LoadError.h"
#include "engine/Core/World.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/JsonNesting.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/MapEditor/MapFile.h"
#include "game/MapEditor/MapLoader.h"

namespace fs = std::filesystem;

namespace {

// Maps are tens of kilobytes; a file this large is not one (and is not read into memory).
constexpr uintmax_t kMaxMapBytes = uintmax_t{64} << 20;

// The last argument is the path of the enclosing object with its dot, so "sets[2]." and "folder"
// are reported as sets[2].folder. Searching a value that is not an object finds nothing, so that
// case is reported as a missing member.
template <class T>
T Member(const nlohmann::json& object, const char* name, const std::string& file, const std::string& at) {
    const auto found = object.find(name);
    if (found == object.end()) throw gv::LoadError(file, "", at + name, "missing");
    try {
        return found->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw gv::LoadError(file, "", at + name, "has the wrong type");
    }
}

// Cells of the layer whose tile id is the given one.
size_t CountTiles(const gv::TilemapLayer& layer, int tileId) {
    size_t count = 0;
    // The counters are 64-bit so that a bound at the top of the int32_t range does not overflow on
    // the last step.
    for (int64_t y = layer.minY(); y <= layer.maxY(); ++y) {
        for (int64_t x = layer.minX(); x <= layer.maxX(); ++x) {
            const uint32_t word = layer.GetTile(static_cast<int32_t>(x), static_cast<int32_t>(y));
            count += word != gv::TileData::kEmptyWord && gv::TileData::TileIdOf(word) == tileId;
        }
    }
    return count;
}

std::string CellText(gv::Vec2i cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

}  // namespace

LevelSets LevelSets::Load(const fs::path& assets) {
    const fs::path path = assets / kFile;
    const std::string file = path.string();
    std::string text;
    std::string error;
    if (gv::AtomicFile::ReadChecked(path, text, error, kMaxMapBytes) != gv::AtomicFile::ReadStatus::Read) {
        throw gv::LoadError(file, "", "", error.empty() ? "cannot open the file" : error);
    }
    // The raw text is checked for nesting before the parser builds a tree from it.
    if (std::string deep = gv::JsonNesting::Problem(text); !deep.empty()) throw gv::LoadError(file, "", "", deep);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw gv::LoadError(file, "", "", "not a JSON object");

    LevelSets result;
    result.brushes = gv::TileBrushSet::LoadFile((assets / kBrushesFile).string());
    result.layers = Member<std::vector<std::string>>(json, "layers", file, "");
    const auto finder = Member<nlohmann::json>(json, "issueFinder", file, "");
    result.issueFinder.m_tilemapName = Member<std::string>(finder, "m_tilemapName", file, "issueFinder.");
    result.issueFinder.m_entranceTileId = Member<int>(finder, "m_entranceTileId", file, "issueFinder.");
    result.issueFinder.m_exitTileId = Member<int>(finder, "m_exitTileId", file, "issueFinder.");
    const auto links = Member<nlohmann::json>(json, "links", file, "");
    // Filled by position: the order must stay that of the fields in Links, as the compiler would
    // let the three ints be swapped.
    result.links = {Member<std::string>(links, "layer", file, "links."), Member<int>(links, "keyTileId", file, "links."),
                    Member<int>(links, "doorTileId", file, "links."), Member<int>(links, "chestTileId", file, "links.")};
    const auto sets = Member<nlohmann::json>(json, "sets", file, "");
    if (!sets.is_array()) throw gv::LoadError(file, "", "sets", "expected a list");
    for (size_t i = 0; i < sets.size(); ++i) {
        const std::string at = "sets[" + std::to_string(i) + "].";
        // Also by position; the two empty braces are maps and themes, filled in below.
        Set set{Member<std::string>(sets[i], "name", file, at), Member<int>(sets[i], "number", file, at),
                Member<std::string>(sets[i], "folder", file, at), {}, {}};
        if (sets[i].contains("themes")) set.themes = Member<std::vector<std::string>>(sets[i], "themes", file, at);
        std::error_code error;
        // With an error code passed in, a folder that cannot be opened gives an empty range, so
        // the set ends up without maps.
        for (const auto& entry : fs::directory_iterator(assets / "maps" / set.folder, error)) {
            if (entry.path().extension() == MapLoader::kMapExtension) set.maps.push_back(entry.path());
        }
        // Directory order is unspecified. Sorting compares text: 02.map comes before 10.map, but
        // 10.map would come before 9.map, so the numbers need equal width.
        std::sort(set.maps.begin(), set.maps.end());
        result.sets.push_back(std::move(set));
    }
    return result;
}

// The empty test comes before the modulo, which would otherwise divide by zero. With three themes,
// level 3 gives index 2 and level 4 wraps to index 0; a number below 1 gets the first theme.
std::string LevelSets::Set::ThemeOfLevel(int number) const {
    if (themes.empty() || number < 1) return themes.empty() ? std::string() : themes.front();
    return themes[static_cast<size_t>(number - 1) % themes.size()];
}

// With duplicate names the first set wins. The pointer refers into sets and holds only while that
// vector is unchanged.
const LevelSets::Set* LevelSets::FindSet(std::string_view name) const {
    for (const Set& set : sets) {
        if (set.name == name) return &set;
    }
    return nullptr;
}

// Faults that keep the map off the level return at once as a single entry; from the entrance check
// on, findings are gathered so that one run reports them together.
std::vector<std::string> LevelSets::CheckMap(const fs::path& file) const {
    std::string text;
    std::string error;
    if (gv::AtomicFile::ReadChecked(file, text, error, kMaxMapBytes) != gv::AtomicFile::ReadStatus::Read) {
        return {error.empty() ? "cannot open the file" : error};
    }
    const std::optional<MapData> map = MapFile::Parse(text, error);
    if (!map) return {error};

    gv::World world;
    world.BeginConstruction();
    gv::GameObject* object = world.CreateObject("Level");
    auto* group = object->AddComponent<gv::TilemapGroup>();
    for (const std::string& name : layers) group->AddLayer(name);
    group->SetBrushes(brushes);
    world.EndConstruction();
    // Checked first so that a bad map is reported here, not through the loader's log.
    if (std::string problem = MapFile::FindProblem(*map, group); !problem.empty()) return {problem};
    auto* loader = object->AddComponent<MapLoader>();
    loader->issueFinder() = issueFinder;
    if (!loader->ApplyMapData(*map)) return {"the map does not apply to the level's layers"};

    std::vector<std::string> problems;
    IssueType issue = IssueType::None;
    if (!loader->CheckMap(issue)) {
        problems.push_back(issue == IssueType::ExitNotFound ? "no exit" : "no entrance");
    } else if (const gv::TilemapLayer* layer = group->FindLayer(issueFinder.m_tilemapName)) {
        // This branch runs once the finder has no complaint, so a count other than 1 is reported
        // as a surplus.
        if (CountTiles(*layer, issueFinder.m_entranceTileId) != 1) problems.push_back("more than one entrance");
        if (CountTiles(*layer, issueFinder.m_exitTileId) != 1) problems.push_back("more than one exit");
    }

    const gv::TilemapLayer* linkLayer = group->FindLayer(links.layer);
    if (!linkLayer) return problems;
    auto tileAt = [&](gv::Vec2i cell) {
        const uint32_t word = linkLayer->GetTile(cell);
        return word == gv::TileData::kEmptyWord ? -1 : static_cast<int>(gv::TileData::TileIdOf(word));
    };
    const auto& keyDoorLinks = map->logicData->keyDoorLinks;
    const auto& chestLinks = map->logicData->chestLinks;
    for (size_t i = 0; keyDoorLinks && i < keyDoorLinks->size(); ++i) {
        const KeyDoorLink& link = (*keyDoorLinks)[i];
        const std::string field = "logicData.keyDoorLinks[" + std::to_string(i) + "].";
        if (tileAt(link.keyPosition) != links.keyTileId)
            problems.push_back(field + "keyPosition: no key at the linked cell " + CellText(link.keyPosition));
        if (tileAt(link.doorPosition) != links.doorTileId)
            problems.push_back(field + "doorPosition: no door at the linked cell " + CellText(link.doorPosition));
    }
    // The loop above goes from links to tiles; this count looks the other way. Three keys and two
    // valid links mean a key without a link.
    const size_t keys = CountTiles(*linkLayer, links.keyTileId);
    const size_t linkedKeys = keyDoorLinks ? keyDoorLinks->size() : 0;
    if (keys != linkedKeys) problems.push_back(std::to_string(keys) + " keys but " + std::to_string(linkedKeys) + " key-door links");
    for (size_t i = 0; chestLinks && i < chestLinks->size(); ++i) {
        const ChestLink& link = (*chestLinks)[i];
        if (tileAt(link.chestPosition) != links.chestTileId)
            problems.push_back("logicData.chestLinks[" + std::to_string(i) + "].chestPosition: no chest at the linked cell " +
                               CellText(link.chestPosition));
    }
    return problems;
}
