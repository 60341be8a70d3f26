/*
 * Turns JSON pattern files into checked MapPattern objects kept by name. LoadFile reads the text
 * and hands it to Parse, which checks the top level, resolves the legend once, and then takes the
 * patterns one by one. Each entry is read into a PatternRecord, checked field by field, and its
 * two blocks are converted to tile words by PatternReader. Problems are thrown as LoadError, and
 * the stored patterns build up over successive loads.
 */
#include "game/Generator/PatternLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "engine/Tilemap/TileBrushSet.h"

namespace {

// A pattern block as written: rows of legend characters, or raw words.
struct BlockRecord {
    std::vector<std::string> rows;
    // Negative means not given; Block refuses that when the cells come as raw words.
    int32_t width = -1;
    int32_t height = -1;
    std::vector<uint32_t> tileIds;
    void Reflect(gv::Reflector& r) {
        r.Field("rows", rows);
        r.Field("width", width);
        r.Field("height", height);
        r.Field("tileIds", tileIds);
    }
};

struct PatternRecord {
    std::string name;
    std::string maskID;
    float radius = 0.0f;
    float reservedRadius = 0.0f;
    // The default of -1 leaves the number of placements unlimited, since PatternGenerator applies
    // a limit only above 0.
    int maxCount = -1;
    std::string layerNameBefore;
    std::string layerNameAfter;
    BlockRecord before;
    BlockRecord after;
    gv::Vec2i offset{0, 0};
    gv::Vec2i expand{0, 0};
    void Reflect(gv::Reflector& r) {
        r.Field("name", name);
        r.Field("maskID", maskID);
        r.Field("radius", radius);
        r.Field("reservedRadius", reservedRadius);
        r.Field("maxCount", maxCount);
        r.Field("layerNameBefore", layerNameBefore);
        r.Field("layerNameAfter", layerNameAfter);
        r.Field("before", before);
        r.Field("after", after);
        r.Field("offset", offset);
        r.Field("expand", expand);
    }
};

using Legend = std::map<char, uint32_t>;

// Converts the blocks of one pattern and reports its errors with the file and object path taken
// from the load context.
class PatternReader {
public:
    PatternReader(const gv::LoadContext& context) : m_context(context) {}
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw gv::LoadError(m_context.file, m_context.objectPath, field, message);
    }

    // Needs the raw JSON next to the record, because the record alone cannot tell a missing field
    // from an empty one. Both written forms end in the same layout, so later code need not know
    // which was used.
    Pattern Block(const BlockRecord& record, const nlohmann::json& raw, const Legend& legend, const std::string& field) const {
        const bool hasRows = raw.contains("rows");
        const bool hasWords = raw.contains("tileIds");
        // Equal flags mean that both forms were given or neither was.
        if (hasRows == hasWords) Fail(field, "give either rows or tileIds");
        Pattern pattern;
        if (hasRows) {
            if (raw.contains("width") || raw.contains("height"))
                Fail(field + ".rows", "rows give the size; leave out width and height");
            pattern.height = static_cast<int32_t>(record.rows.size());
            // The first row sets the width, and the loop below holds the other rows to it.
            pattern.width = record.rows.empty() ? 0 : static_cast<int32_t>(record.rows.front().size());
            pattern.tileIds.clear();
            for (size_t r = 0; r < record.rows.size(); ++r) {
                const std::string rowField = field + ".rows[" + std::to_string(r) + "]";
                if (static_cast<int32_t>(record.rows[r].size()) != pattern.width)
                    Fail(rowField, "every row needs " + std::to_string(pattern.width) + " cells");
                for (char cell : record.rows[r]) {
                    auto it = legend.find(cell);
                    if (it == legend.end()) Fail(rowField, std::string("character '") + cell + "' is not in the legend");
                    // Rows are written top first, which is also the storage order, so words are
                    // appended without flipping. For rows "..." and "###" the words 0 to 2 are the
                    // dots, and WordAt(0, 0) reads index 0 + 3 * (2 - 1 - 0) = 3, the first '#'.
                    pattern.tileIds.push_back(it->second);
                }
            }
        } else {
            if (record.width < 0 || record.height < 0) Fail(field + ".width", "width and height must be given, 0 or more");
            pattern.width = record.width;
            pattern.height = record.height;
            pattern.tileIds = record.tileIds;
            // The sides are widened before multiplying, so the product is not computed in 32-bit
            // signed arithmetic, where large sides would overflow.
            const size_t expected = static_cast<size_t>(record.width) * static_cast<size_t>(record.height);
            if (pattern.tileIds.size() != expected)
                Fail(field + ".tileIds", "holds " + std::to_string(pattern.tileIds.size()) + " words, the size " +
                                             std::to_string(record.width) + " x " + std::to_string(record.height) +
                                             " needs " + std::to_string(expected));
        }
        // Catches an empty rows list, a list of empty strings, and a width or height of 0.
        if (pattern.width == 0 || pattern.height == 0) Fail(field, "a pattern needs at least one cell");
        if (pattern.width > PatternLibrary::kMaxPatternSideCells || pattern.height > PatternLibrary::kMaxPatternSideCells)
            Fail(field, "a pattern is at most " + std::to_string(PatternLibrary::kMaxPatternSideCells) + " cells on a side");
        return pattern;
    }

private:
    // A reference, so the context must outlive this reader.
    const gv::LoadContext& m_context;
};

// Maps each legend character to a tile word. A file without a legend gets an empty map: its
// raw-word blocks still load, while a cell written in rows fails the lookup in Block.
Legend ReadLegend(const nlohmann::json& document, const std::string& fileName, const gv::TileBrushSet& brushes) {
    Legend legend;
    auto it = document.find("legend");
    if (it == document.end()) return legend;
    if (!it->is_object()) throw gv::LoadError(fileName, "", "legend", "expected an object");
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        const std::string field = "legend." + entry.key();
        // The size counts bytes, so a character that takes several bytes in UTF-8 is refused as
        // well.
        if (entry.key().size() != 1) throw gv::LoadError(fileName, "", field, "legend keys are single characters");
        if (entry->is_null()) {
            legend[entry.key()[0]] = gv::TileData::kEmptyWord;
            continue;
        }
        if (!entry->is_string()) throw gv::LoadError(fileName, "", field, "expected a brush name or null");
        // Names are resolved to brush ids here, so a misspelt brush stops the load instead of
        // surfacing during generation.
        const gv::TileBrush* brush = brushes.FindByName(entry->get<std::string>());
        if (!brush) throw gv::LoadError(fileName, "", field, "no brush named '" + entry->get<std::string>() + "'");
        legend[entry.key()[0]] = gv::TileData::BrushTile(brush->id);
    }
    return legend;
}

}  // namespace

// Parse dereferences `brushes`, so it must not be null.
PatternLibrary::PatternLibrary(std::shared_ptr<const gv::TileBrushSet> brushes, std::vector<std::string> layerNames)
    : m_brushes(std::move(brushes)), m_layerNames(std::move(layerNames)) {}

void PatternLibrary::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw gv::LoadError(path, "", "", "cannot open the file");
    // With exceptions turned off, bad JSON comes back as a discarded value, which is then reported
    // as a LoadError like the other failures.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) throw gv::LoadError(path, "", "", "not valid JSON");
    Parse(document, path);
}

void PatternLibrary::Parse(const nlohmann::json& document, const std::string& fileName) {
    if (!document.is_object()) throw gv::LoadError(fileName, "", "", "expected a JSON object");
    auto version = document.find("version");
    // The type is tested before the value is read, so a string or a fractional number such as 1.0
    // gives this error and not a JSON exception.
    if (version == document.end() || !version->is_number_integer() || version->get<int>() != kFormatVersion)
        throw gv::LoadError(fileName, "", "version", "expected version " + std::to_string(kFormatVersion));
    // Refusing unknown keys makes a misspelt "legend" or "patterns" show up as an error instead of
    // being ignored.
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "version" && it.key() != "legend" && it.key() != "patterns")
            throw gv::LoadError(fileName, "", it.key(), "unknown field");
    const Legend legend = ReadLegend(document, fileName, *m_brushes);
    auto list = document.find("patterns");
    if (list == document.end() || !list->is_array()) throw gv::LoadError(fileName, "", "patterns", "expected a list");

    // Patterns are stored as they pass, so when a later entry throws, the earlier ones of the same
    // file stay in the library.
    for (size_t i = 0; i < list->size(); ++i) {
        gv::LoadContext context{fileName, "patterns[" + std::to_string(i) + "]", {}, {}};
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) throw gv::LoadError(fileName, context.objectPath, "", "expected an object");
        // The path grows from "patterns[2]" to "patterns[2] 'SpikeStrip'" before the readers are
        // made, so that their errors carry the name too. The type check comes first because the
        // fields are not yet validated.
        if (entry.contains("name") && entry["name"].is_string())
            context.objectPath += " '" + entry["name"].get<std::string>() + "'";
        PatternRecord record;
        gv::Reflector reader(entry, context);
        record.Reflect(reader);
        reader.RefuseUnknownFields();

        PatternReader check(context);
        if (record.name.empty()) check.Fail("name", "a pattern needs a name");
        // Names must be unique across everything loaded into this library, so loading the same
        // file twice fails at its first pattern.
        if (m_patterns.count(record.name)) check.Fail("name", "pattern name '" + record.name + "' is used twice");
        auto knownLayer = [&](const std::string& name) {
            return std::find(m_layerNames.begin(), m_layerNames.end(), name) != m_layerNames.end();
        };
        if (!knownLayer(record.layerNameBefore))
            check.Fail("layerNameBefore", "the layer group has no layer '" + record.layerNameBefore + "'");
        if (!knownLayer(record.layerNameAfter))
            check.Fail("layerNameAfter", "the layer group has no layer '" + record.layerNameAfter + "'");
        // The record holds a default block when the key is absent, so presence has to be checked
        // on the JSON. This also has to precede the entry["before"] and entry["after"] lookups
        // below.
        if (!entry.contains("before")) check.Fail("before", "missing");
        if (!entry.contains("after")) check.Fail("after", "missing");
        if (record.radius < 0.0f) check.Fail("radius", "must be 0 or more");
        if (record.reservedRadius < 0.0f) check.Fail("reservedRadius", "must be 0 or more");
        // The limit is inclusive: 256 and -256 pass, 257 does not.
        for (const auto& [field, value] : {std::pair{"offset", record.offset}, std::pair{"expand", record.expand}})
            if (std::abs(value.x) > kMaxOffsetCells || std::abs(value.y) > kMaxOffsetCells)
                check.Fail(field, "at most " + std::to_string(kMaxOffsetCells) + " cells either way");

        auto pattern = std::make_shared<MapPattern>();
        pattern->name = record.name;
        pattern->maskID = record.maskID;
        pattern->radius = record.radius;
        pattern->reservedRadius = record.reservedRadius;
        pattern->maxCount = record.maxCount;
        pattern->layerNameBefore = record.layerNameBefore;
        pattern->layerNameAfter = record.layerNameAfter;
        pattern->before = check.Block(record.before, entry["before"], legend, "before");
        pattern->after = check.Block(record.after, entry["after"], legend, "after");
        pattern->offset = record.offset;
        pattern->expand = record.expand;
        // The duplicate check above ensures that this inserts; emplace would silently keep an
        // older entry of the same name.
        m_patterns.emplace(record.name, std::move(pattern));
    }
}

// The result shares ownership, so a pattern stays valid for its holder even after the library is
// gone.
std::shared_ptr<const MapPattern> PatternLibrary::Find(const std::string& name) const {
    auto it = m_patterns.find(name);
    return it == m_patterns.end() ? nullptr : it->second;
}
