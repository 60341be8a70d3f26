#pragma once
// Fills the level's tile layers from a map file and turns them back into one. Sits on the scene
// object that carries the layer group.
//
// Where maps live: a relative path is joined to the persistent data folder, an absolute one inside
// it is used unchanged. User maps are NAME.map in the folder literally named "Maps\" (backslash
// included, also where it is no path separator); the editor's scratch map is "temp.map". When no
// file exists at the path, the fallback asset's map is loaded.
//
// A map is checked whole before any layer is touched (see MapFile): a map that does not parse or
// does not fit is refused with an error naming the problem, and the layers stay as they were.
//
// The key-door and chest links of a map are applied by the link loaders right after the tiles are
// set (the tiles' objects exist by then), and collected from the objects when the map is built for
// saving, so a map saved and loaded again keeps which key opens which door and each chest's id. A
// group that makes no tile objects (the editor's) keeps the links of the map last applied and writes
// them back unchanged, so editing a map never loses them.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "game/MapEditor/ChestLoader.h"
#include "game/MapEditor/IssueType.h"
#include "game/MapEditor/KeyDoorLoader.h"
#include "game/MapEditor/MapData.h"
#include "game/MapEditor/MapIssueFinder.h"
#include "game/MapEditor/TextAsset.h"

namespace gv {
class TilemapGroup;
}

class MapLoader : public gv::Component {
    GV_COMPONENT(MapLoader)
public:
    // The user maps folder under the data folder, named with the backslash.
    static constexpr std::string_view kMapsFolder = "Maps\\";
    static constexpr std::string_view kMapExtension = ".map";
    // The editor scene's default path.
    static constexpr std::string_view kTempMapPath = "temp.map";

    // "Maps\/NAME.map": the file of a user map, relative to the data folder.
    static std::string UserMapPath(std::string_view mapName);

    void Reflect(gv::Reflector& r) override;
    // Loads the map when the scene says so.
    void Awake() override;

    // The mailbox's asset and path replace the scene's, then the file at the path (or the asset's
    // map when there is none) is applied. Answers whether a map was applied.
    bool Load();
    // Gives the level's group the game's brushes (tiles/brushes.json). Answers false, with the
    // problem logged, when there is no group or the brushes cannot be read.
    bool LoadBrushes();
    // Writes the current layers to the path. Answers whether the file was written.
    bool SaveCurrentMap();
    bool CheckMap(IssueType& issueType) const;
    MapData BuildMapData(const std::string& mapName);
    // Answers false, with the problem logged, for a map that cannot be applied whole; the layers are
    // then left as they were; `source`, the file or asset the map came from, names it in that message.
    bool ApplyMapData(const MapData& mapData, const std::string& source = {});

    const std::string& mapName() const { return m_name; }
    const std::string& path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    void SetMapAsset(TextAssetRef asset) { m_mapAsset = std::move(asset); }
    MapIssueFinder& issueFinder() { return m_mapIssueFinder; }
    MapEditor::KeyDoorLoader& keyDoorLoader() { return m_keyDoorLoader; }
    MapEditor::ChestLoader& chestLoader() { return m_chestLoader; }

private:
    gv::TilemapGroup* Group() const;
    // The asset's map, or none (logged) when there is no asset or it does not parse.
    std::optional<MapData> FallbackMap() const;
    // The file's map; none when there is no file. Sets `failed` when the file is there but unusable.
    std::optional<MapData> FileMap(bool& failed) const;

    TextAssetRef m_mapAsset;
    // Set in the scene: the asset's path under the assets folder.
    std::string m_mapAssetPath;
    std::string m_name;
    // The links of the map last applied, written back on save.
    LogicData m_links{std::vector<KeyDoorLink>{}, std::vector<ChestLink>{}};
    std::string m_path;
    bool m_loadOnAwake = false;
    MapIssueFinder m_mapIssueFinder;
    MapEditor::KeyDoorLoader m_keyDoorLoader;
    MapEditor::ChestLoader m_chestLoader;
};
