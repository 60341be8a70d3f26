// Map documents from arbitrary bytes. The map reader must agree with a general JSON reader on what
// it accepts and on what it reads; an accepted map is either refused whole (the layers keep what
// they had) or applied, and then building the map back reproduces every word it set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>
#include <string>
#include <string_view>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/MapEditor/MapDocumentReader.h"
#include "game/MapEditor/MapFile.h"
#include "game/MapEditor/MapLoader.h"

namespace {

constexpr uint32_t kMarkerWord = 0x00010007u;

// Whether some object of the document names a member twice. The tree keeps the last of them, the
// map reader refuses a wrong value wherever it stands, so such documents are not compared.
bool HasRepeatedMember(std::string_view text) {
    std::vector<std::set<std::string>> open;
    bool repeated = false;
    SaveJson::parser_callback_t watch = [&](int, SaveJson::parse_event_t event, SaveJson& parsed) {
        if (event == SaveJson::parse_event_t::object_start) open.emplace_back();
        if (event == SaveJson::parse_event_t::object_end && !open.empty()) open.pop_back();
        if (event == SaveJson::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second)
            repeated = true;
        return true;
    };
    const SaveJson parsed = SaveJson::parse(text, watch, false);
    (void)parsed;
    return repeated;
}

// The general reader's view of the same bytes: the tree, then the records' own from_json.
std::optional<MapData> ReadThroughTree(std::string_view text) {
    const SaveJson json = SaveJson::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    MapData map;
    try {
        from_json(json, map);
    } catch (const SaveError&) {
        return std::nullopt;
    }
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        gv::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<MapData> map = MapFile::Parse(text, error);
    const bool tooDeep = !map && error.find("nested deeper") != std::string::npos;
    // The general reader also takes a zero byte for the end of the text; the map reader refuses it.
    const bool zeroByte = text.find('\0') != std::string_view::npos;
    if (!tooDeep && !zeroByte && !HasRepeatedMember(text)) {
        const std::optional<MapData> reference = ReadThroughTree(text);
        if (map.has_value() != reference.has_value()) std::abort();
        if (map && !(*map == *reference)) std::abort();
    }
    if (!map) return 0;

    gv::World world;
    world.BeginConstruction();
    gv::GameObject* object = world.CreateObject("Level");
    auto* group = object->AddComponent<gv::TilemapGroup>();
    for (const char* name : {"Background", "Ground", "Environment"}) group->AddLayer(name);
    auto* loader = object->AddComponent<MapLoader>();
    world.EndConstruction();
    group->FindLayer("Ground")->SetTile(3, 3, kMarkerWord);

    if (!loader->ApplyMapData(*map)) {
        // Refused whole: nothing else written, the marker still there.
        if (group->FindLayer("Ground")->GetTile(3, 3) != kMarkerWord) std::abort();
        if (group->FindLayer("Background")->HasExtent() || group->FindLayer("Environment")->HasExtent()) std::abort();
        return 0;
    }
    // Every word of the file is on its layer (later entries of one layer win over earlier ones).
    for (auto entry = map->tilemapGroupData->rbegin(); entry != map->tilemapGroupData->rend(); ++entry) {
        if (MapFile::CellCount(*entry) == 0) continue;
        const gv::TilemapLayer& layer = *group->FindLayer(entry->name);
        size_t next = 0;
        bool overwritten = false;
        for (auto later = map->tilemapGroupData->rbegin(); later != entry; ++later) overwritten |= later->name == entry->name;
        if (overwritten) continue;
        for (int64_t y = entry->minY; y <= entry->maxY; ++y)
            for (int64_t x = entry->minX; x <= entry->maxX; ++x)
                if (layer.GetTile(static_cast<int32_t>(x), static_cast<int32_t>(y)) != (*entry->tiles)[next++]) std::abort();
    }
    // And it writes back as a map that reads again.
    const std::string saved = MapFile::ToText(loader->BuildMapData(map->mapName));
    if (!MapFile::Parse(saved, error)) std::abort();
    return 0;
}
