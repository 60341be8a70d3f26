/*
 * Moves maps between text, files and the layer group on the same game object. Load picks a source,
 * the file at the path first and the map asset second, and hands the parsed map to ApplyMapData,
 * which checks it as a whole before changing any layer. Saving goes the other way: BuildMapData
 * reads the layers and links back into a document and SaveCurrentMap writes it. The name and links
 * of the last applied map are kept between the two, so a saved map carries them on.
 */
#include "game/MapEditor/MapLoader.h"

#include <filesystem>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Common/GVDebug.h"
#include "game/Mail/Mail.h"
#include "game/MapEditor/LevelSets.h"
#include "game/MapEditor/MapFile.h"
#include "game/Utils/SaveUtils.h"

std::string MapLoader::UserMapPath(std::string_view mapName) {
    return std::string(kMapsFolder) + "/" + std::string(mapName) + std::string(kMapExtension);
}

void MapLoader::Reflect(gv::Reflector& r) {
    r.Field("m_mapAsset", m_mapAssetPath);
    r.Field("m_path", m_path);
    r.Field("m_loadOnAwake", m_loadOnAwake);
    r.Field("m_mapIssueFinder", m_mapIssueFinder);
    r.Field("m_keyDoorLoader", m_keyDoorLoader);
    r.Field("m_chestLoader", m_chestLoader);
}

void MapLoader::Awake() {
    // An asset that is already set wins over the path. This runs before Load, which needs the
    // asset as its fallback.
    if (!m_mapAsset && !m_mapAssetPath.empty()) {
        if (std::optional<std::string> text = gv::Resources::ReadText(m_mapAssetPath)) {
            m_mapAsset = std::make_shared<const TextAsset>(TextAsset{m_mapAssetPath, std::move(*text)});
        } else {
            GVDebug::LogError(*this, "cannot read the map asset " + m_mapAssetPath);
        }
    }
    if (m_loadOnAwake) Load();
}

gv::TilemapGroup* MapLoader::Group() const { return gameObject().GetComponent<gv::TilemapGroup>(); }

// ApplyMapData checks a map's words against the group's brushes, so call this before loading a
// map; with no brushes in the group the words go unchecked. If the file cannot be read, LoadFile
// throws before SetBrushes is entered and the group keeps the brushes it had.
bool MapLoader::LoadBrushes() {
    gv::TilemapGroup* group = Group();
    if (!group) {
        GVDebug::LogError(*this, "there are no layers to fill");
        return false;
    }
    try {
        group->SetBrushes(gv::TileBrushSet::LoadFile(gv::Resources::PathOf(LevelSets::kBrushesFile).string()));
    } catch (const std::exception& error) {
        GVDebug::LogError(*this, std::string("the brushes cannot be read: ") + error.what());
        return false;
    }
    return true;
}

bool MapLoader::Load() {
    m_mapAsset = Mail::GetPackage("MapAsset", m_mapAsset);
    // Only logged, because the file at the path may still supply the map.
    if (!m_mapAsset) GVDebug::LogError(*this, "MapAsset is null!");
    m_path = Mail::GetPackage("MapPath", m_path);
    if (m_path.empty()) GVDebug::Log(*this, "MapPath is null!");

    bool fileFailed = false;
    std::optional<MapData> data = FileMap(fileFailed);
    // A file that is there but broken is not replaced by the fallback: the editor would save the
    // fallback over the player's map.
    if (fileFailed) return false;
    // Noted before the fallback fills the same variable, since the source named in messages
    // depends on it.
    const bool fromFile = data.has_value();
    if (!data) data = FallbackMap();
    if (!data) {
        GVDebug::LogError(*this, "no map to load: no file at \"" + m_path + "\" and no usable map asset");
        return false;
    }
    // Without a file the map came from FallbackMap, which gives one only when the asset is set, so
    // the asset can be dereferenced here.
    return ApplyMapData(*data, fromFile ? SaveUtils::ResolvePath(m_path).string() : m_mapAsset->name);
}

std::optional<MapData> MapLoader::FallbackMap() const {
    if (!m_mapAsset) return std::nullopt;
    std::string error;
    std::optional<MapData> map = MapFile::Parse(m_mapAsset->text, error);
    if (!map) GVDebug::LogError(*this, "the map asset " + m_mapAsset->name + " cannot be read: " + error);
    return map;
}

// Has three outcomes: a map; none with failed false, when the path is empty or ReadFile returns no
// text; and none with failed true, when the text does not parse or a SaveError is thrown. Only the
// second lets Load turn to the fallback.
std::optional<MapData> MapLoader::FileMap(bool& failed) const {
    failed = false;
    if (m_path.empty()) return std::nullopt;
    try {
        const std::filesystem::path file = SaveUtils::ResolvePath(m_path);
        std::optional<std::string> text = SaveUtils::ReadFile(file);
        if (!text) return std::nullopt;
        std::string error;
        std::optional<MapData> map = MapFile::Parse(*text, error);
        if (!map) {
            GVDebug::LogError(*this, "the map " + file.string() + " cannot be read: " + error);
            failed = true;
        }
        return map;
    } catch (const SaveError& error) {
        GVDebug::LogError(*this, error.what());
        failed = true;
        return std::nullopt;
    }
}

bool MapLoader::SaveCurrentMap() {
    // Checked before building, because BuildMapData without a group returns a document with no
    // layers, which would then be written over the player's map.
    if (!Group()) {
        GVDebug::LogError(*this, "Select The TilemapGroup first!");
        return false;
    }
    const MapData data = BuildMapData(m_name);
    try {
        const std::filesystem::path file = SaveUtils::ResolvePath(m_path);
        // The user maps folder is made on the first save into it.
        std::error_code ignored;
        // The overload with an error code does not throw a filesystem error, which the SaveError
        // handler below would not catch.
        std::filesystem::create_directories(file.parent_path(), ignored);
        SaveUtils::InternalSaveJSON(m_path, data);
        return true;
    } catch (const SaveError& error) {
        GVDebug::LogError(*this, std::string("the map was not saved: ") + error.what());
        return false;
    }
}

bool MapLoader::CheckMap(IssueType& issueType) const {
    const gv::TilemapGroup* group = Group();
    if (!group) {
        // Gives the same answer as MapIssueFinder does for a missing layer.
        issueType = IssueType::EntranceNotFound;
        return false;
    }
    return m_mapIssueFinder.CheckMap(*group, issueType);
}

MapData MapLoader::BuildMapData(const std::string& mapName) {
    MapData data;
    data.mapName = mapName;
    data.logicData = m_links;
    // Both lists are made even when there are no links, so the document holds empty lists rather
    // than absent ones.
    if (!data.logicData->keyDoorLinks) data.logicData->keyDoorLinks.emplace();
    if (!data.logicData->chestLinks) data.logicData->chestLinks.emplace();
    data.tilemapGroupData.emplace();
    gv::TilemapGroup* group = Group();
    if (!group) {
        GVDebug::LogError(*this, "Select The TilemapGroup first!");
        return data;
    }
    // A level's links live on its keys and chests; a group without tile objects (the editor's) has
    // none to ask, so the links of the map last applied are written back unchanged.
    if (group->tileObjectFactory()) {
        data.logicData->keyDoorLinks = m_keyDoorLoader.GetKeyDoorLinks(*group);
        data.logicData->chestLinks = m_chestLoader.GetChestLinks(*group);
    }
    for (const auto& layer : group->layers()) {
        // Comes before the bounds are read, since trimming can change them and the words below
        // must match the bounds stored with them.
        layer->Trim();
        TilemapData& entry = data.tilemapGroupData->emplace_back();
        entry.name = layer->name();
        entry.minX = layer->minX();
        entry.minY = layer->minY();
        entry.maxX = layer->maxX();
        entry.maxY = layer->maxY();
        std::vector<uint32_t>& tiles = entry.tiles.emplace();
        // CellCount works from the bounds, so they have to be filled in first; an empty layer
        // reserves nothing and the loops add no words.
        tiles.reserve(static_cast<size_t>(MapFile::CellCount(entry)));
        // Row by row with x running fastest, the order in which MapFile locates a word's cell. The
        // 64-bit counters let the loops end even when a bound is the largest 32-bit value.
        for (int64_t y = entry.minY; y <= entry.maxY; ++y) {
            for (int64_t x = entry.minX; x <= entry.maxX; ++x) {
                tiles.push_back(layer->GetTile(static_cast<int32_t>(x), static_cast<int32_t>(y)));
            }
        }
    }
    GVDebug::Log(*this, "Map Saved");
    return data;
}

// Works in a fixed order: check, clear, tiles, links, name, refresh. A return of false means that
// the layers, links and name are still those of the previous map.
bool MapLoader::ApplyMapData(const MapData& mapData, const std::string& source) {
    gv::TilemapGroup* group = Group();
    if (!group) {
        GVDebug::LogError(*this, "Select The TilemapGroup first!");
        return false;
    }
    if (std::string problem = MapFile::FindProblem(mapData, group); !problem.empty()) {
        const std::string from = source.empty() ? "" : " (" + source + ")";
        GVDebug::LogError(*this, "the map \"" + mapData.mapName + "\"" + from + " was not loaded: " + problem);
        return false;
    }
    // Clears all layers, including those the map does not mention, so nothing of the previous map
    // remains among the new tiles.
    group->ClearAll();
    for (const TilemapData& entry : *mapData.tilemapGroupData) {
        // Such an entry may have no tiles to dereference; its layer simply stays cleared.
        if (MapFile::CellCount(entry) == 0) continue;
        // Dereferenced without a test because FindProblem was given this group and has found each
        // named layer in it. It has also made sure that the tiles and the logic data are present.
        gv::TilemapLayer& layer = *group->FindLayer(entry.name);
        const std::vector<uint32_t>& tiles = *entry.tiles;
        const int64_t width = int64_t{entry.maxX} - entry.minX + 1;
        const int64_t height = int64_t{entry.maxY} - entry.minY + 1;
        if (width <= INT32_MAX && height <= INT32_MAX) {
            layer.SetTiles({entry.minX, entry.minY, static_cast<int32_t>(width), static_cast<int32_t>(height)}, tiles.data());
            continue;
        }
        size_t next = 0;
        for (int64_t y = entry.minY; y <= entry.maxY; ++y) {
            for (int64_t x = entry.minX; x <= entry.maxX; ++x) {
                layer.SetTile(static_cast<int32_t>(x), static_cast<int32_t>(y), tiles[next++]);
            }
        }
    }
    // Kept for BuildMapData, which writes these links back when the group has no tile object
    // factory.
    m_links = *mapData.logicData;
    if (const std::optional<LogicData>& logic = mapData.logicData) {
        if (logic->keyDoorLinks) m_keyDoorLoader.ApplyKeyDoorLinks(*group, *logic->keyDoorLinks);
        if (logic->chestLinks) m_chestLoader.ApplyChestLinks(*group, *logic->chestLinks);
    }
    // SaveCurrentMap writes the map under this name. It is set only here, after the checks, so a
    // rejected map does not rename the current one.
    m_name = mapData.mapName;
    // Meshes and colliders together: a map loaded into a running level must collide as it is drawn.
    group->RefreshAll();
    GVDebug::Log(*this, "Map Loaded");
    return true;
}
