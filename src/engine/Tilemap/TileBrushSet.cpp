/*
 * Turns a JSON brush file into a set of brushes that can be looked up by id. LoadFile answers from
 * a cache while the file's time and size are unchanged, and otherwise hands the document to Parse.
 * Parse reads each entry into a record, has MakeBrush check and convert it, refuses repeated ids
 * and names, and passes the brush to Add, which rebuilds the id table. The first bad entry throws,
 * so a partial set is never returned.
 */
#include "engine/Tilemap/TileBrushSet.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"

namespace gv {

namespace {

// How a brush is written in the file; turned into a TileBrush once checked.
struct BrushTileRecord {
    std::string rule = "fixed";
    int tile = 0;
    std::vector<int> tiles;
    void Reflect(Reflector& r) {
        r.Field("rule", rule);
        r.Field("tile", tile);
        r.Field("tiles", tiles);
    }
};

struct BrushRecord {
    int id = 0;
    std::string name;
    bool solid = false;
    std::string tileObject;
    Color color = Color::White();
    BrushTileRecord tile;
    void Reflect(Reflector& r) {
        r.Field("id", id);
        r.Field("name", name);
        r.Field("solid", solid);
        r.Field("tileObject", tileObject);
        r.Field("color", color);
        r.Field("tile", tile);
    }
};

// The upper bound is exclusive because 65535 is kNoTileId. The check has to come before the cast,
// which would wrap 65536 to tile 0.
uint16_t CheckedTileId(int value, const LoadContext& context, const std::string& field) {
    if (value < 0 || value >= TileData::kNoTileId)
        throw LoadError(context.file, context.objectPath, field, "tile id must be 0 to 65534");
    return static_cast<uint16_t>(value);
}

TileBrush MakeBrush(const BrushRecord& record, LoadContext& context) {
    // Id 0 means no brush in a packed cell, and 4095 is the largest value its 12 bits hold.
    if (record.id < 1 || record.id > TileData::kMaxBrushId)
        throw LoadError(context.file, context.objectPath, "id", "brush id must be 1 to 4095");
    if (record.name.empty()) throw LoadError(context.file, context.objectPath, "name", "a brush needs a name");
    TileBrush brush;
    brush.id = record.id;
    brush.name = record.name;
    brush.solid = record.solid;
    brush.tileObjectTemplate = record.tileObject;
    brush.color = record.color;
    if (record.tile.rule == "fixed") {
        brush.rule = TileBrush::TileRule::Fixed;
        brush.fixedTileId = CheckedTileId(record.tile.tile, context, "tile.tile");
    } else if (record.tile.rule == "neighbours") {
        brush.rule = TileBrush::TileRule::Neighbours;
        if (record.tile.tiles.size() != TileBrush::kNeighbourCombinations)
            throw LoadError(context.file, context.objectPath, "tile.tiles",
                            "a neighbour rule needs 16 tile ids, one per neighbour combination");
        // The position in the list is the neighbour mask: the same brush above (1) and to the
        // right (2) gives 3, so tiles[3] is shown there.
        for (size_t i = 0; i < record.tile.tiles.size(); ++i)
            brush.neighbourTileIds[i] =
                CheckedTileId(record.tile.tiles[i], context, "tile.tiles[" + std::to_string(i) + "]");
    } else {
        throw LoadError(context.file, context.objectPath, "tile.rule",
                        "unknown rule '" + record.tile.rule + "' (fixed or neighbours)");
    }
    return brush;
}

}  // namespace

std::shared_ptr<const TileBrushSet> TileBrushSet::LoadFile(const std::string& path) {
    // Every hand-made level reads the same file: it is parsed again only when it changed.
    struct Read {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const TileBrushSet> brushes;
    };
    static std::map<std::string, Read, std::less<>> read;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    // Skipped after a failed time query because a successful file_size would clear `error`, and
    // the cache is used only when both queries worked.
    const auto size = error ? 0 : std::filesystem::file_size(path, error);
    if (!error) {
        if (auto it = read.find(path); it != read.end() && it->second.written == written && it->second.size == size)
            return it->second.brushes;
    }
    std::ifstream in(path);
    if (!in) throw LoadError(path, "", "", "cannot open the file");
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) throw LoadError(path, "", "", "not valid JSON");
    std::shared_ptr<const TileBrushSet> brushes = Parse(document, path);
    // Reached only when Parse did not throw, so bad content is never cached. The time and size
    // were taken before reading, so a later change to either one forces a new parse.
    if (!error) read[path] = {written, size, brushes};
    return brushes;
}

std::shared_ptr<const TileBrushSet> TileBrushSet::Parse(const nlohmann::json& document, const std::string& fileName) {
    if (!document.is_object()) throw LoadError(fileName, "", "", "expected a JSON object");
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<int>() != kFormatVersion)
        throw LoadError(fileName, "", "version", "expected version " + std::to_string(kFormatVersion));
    auto list = document.find("brushes");
    if (list == document.end() || !list->is_array()) throw LoadError(fileName, "", "brushes", "expected a list");

    auto set = std::make_shared<TileBrushSet>();
    std::set<int> ids;
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        LoadContext context{fileName, "brushes[" + std::to_string(i) + "]", {}, {}};
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) throw LoadError(fileName, context.objectPath, "", "expected an object");
        BrushRecord record;
        Reflector reader(entry, context);
        record.Reflect(reader);
        reader.RefuseUnknownFields();
        TileBrush brush = MakeBrush(record, context);
        // Add would silently replace the earlier brush with this id, so repeats must be caught
        // before it is called.
        if (!ids.insert(brush.id).second)
            throw LoadError(fileName, context.objectPath, "id", "brush id " + std::to_string(brush.id) + " is used twice");
        if (!names.insert(brush.name).second)
            throw LoadError(fileName, context.objectPath, "name", "brush name '" + brush.name + "' is used twice");
        set->Add(std::move(brush));
    }
    return set;
}

// A replacement is moved into the existing object, so it keeps its place in the order and pointers
// from Find stay valid but show the new content. New brushes get their own heap object, which does
// not move when the vector grows.
void TileBrushSet::Add(TileBrush brush) {
    for (auto& existing : m_brushes) {
        if (existing->id == brush.id) {
            *existing = std::move(brush);
            Reindex();
            return;
        }
    }
    m_brushes.push_back(std::make_unique<TileBrush>(std::move(brush)));
    Reindex();
}

// Scans in stored order. Add does not check names, so if two brushes share one, the first is
// returned.
const TileBrush* TileBrushSet::FindByName(std::string_view name) const {
    for (const auto& brush : m_brushes)
        if (brush->name == name) return brush.get();
    return nullptr;
}

// Builds the table afresh with 4096 entries, so an id is its own index and entry 0 stays null. A
// brush added with an id out of range is still found by name, but not by id.
void TileBrushSet::Reindex() {
    m_byId.assign(TileData::kMaxBrushId + 1, nullptr);
    for (const auto& brush : m_brushes)
        if (brush->id > 0 && brush->id <= TileData::kMaxBrushId) m_byId[static_cast<size_t>(brush->id)] = brush.get();
}

}  // namespace gv
