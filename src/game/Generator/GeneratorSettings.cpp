/*
 * Turns a JSON object into checked generator settings. SettingsReader fetches members and carries
 * the field path down through nested objects and lists, so that a fault names the exact place.
 * FromJson fills the fields one after another and calls Validate last, since some rules compare
 * fields with each other. LoadFile adds reading and parsing the file in front of FromJson. Faults
 * are thrown as gv::LoadError at the first one found.
 */
#include "game/Generator/GeneratorSettings.h"

#include <fstream>
#include <sstream>

#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"

using nlohmann::json;

namespace {

// Reads named members of one JSON object through the engine's field codecs, so faults carry the
// full field path ("mainLine.lengthRange", "chunkTypeProbabilities[2].chunkType").
class SettingsReader {
public:
    // Keeps references to the object and the context, so both must outlive the reader and any
    // reader made from it.
    SettingsReader(const json& object, gv::LoadContext& context, std::string prefix = {})
        : m_object(object), m_context(context), m_prefix(std::move(prefix)) {}

    // Must not return: Member dereferences the iterator right after the check that calls this.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const { At(field).Fail(message); }

    // Every read goes through here, so a member that is asked for is required; there are no silent
    // defaults.
    const json& Member(const std::string& field) const {
        auto it = m_object.find(field);
        if (it == m_object.end()) Fail(field, "missing");
        return *it;
    }

    template <class T>
    T Read(const std::string& field) const {
        T value{};
        gv::FieldCodec<T>::Read(Member(field), value, At(field));
        return value;
    }

    // Checks the shape and the number types. Whether the start lies below the end is left to
    // Validate for the room and connection ranges. A fault in either number is reported under the
    // range's own name.
    RangeInt Range(const std::string& field) const {
        const json& j = Member(field);
        if (!j.is_array() || j.size() != 2) Fail(field, "expected [start, end]");
        RangeInt range;
        gv::FieldCodec<int32_t>::Read(j[0], range.start, At(field));
        gv::FieldCodec<int32_t>::Read(j[1], range.end, At(field));
        return range;
    }

    // The nested reader points into the same document without copying it. For "mainLine" its
    // prefix becomes "mainLine.", so a fault in lengthRange is reported as "mainLine.lengthRange".
    SettingsReader Object(const std::string& field) const {
        const json& j = Member(field);
        if (!j.is_object()) Fail(field, "expected an object");
        return SettingsReader(j, m_context, m_prefix + field + ".");
    }

    const json& Array(const std::string& field) const {
        const json& j = Member(field);
        if (!j.is_array()) Fail(field, "expected a list");
        return j;
    }

    // Index 2 of chunkTypeProbabilities gives the prefix "chunkTypeProbabilities[2].", so the
    // faulty entry can be found in a long table.
    SettingsReader Element(const json& j, const std::string& field, size_t index) const {
        const std::string path = field + "[" + std::to_string(index) + "]";
        if (!j.is_object()) Fail(path, "expected an object");
        return SettingsReader(j, m_context, m_prefix + path + ".");
    }

private:
    gv::FieldReader At(const std::string& field) const { return gv::FieldReader(m_context, m_prefix + field); }

    const json& m_object;
    gv::LoadContext& m_context;
    std::string m_prefix;
};

// Shared by the main line and side lines, so both need the same five members in the file.
LineGenerationParams ReadLine(const SettingsReader& reader) {
    LineGenerationParams line;
    line.lengthRange = reader.Range("lengthRange");
    line.middleConnectionProbability = reader.Read<float>("middleConnectionProbability");
    line.endConnectionProbability = reader.Read<float>("endConnectionProbability");
    line.seedProbability = reader.Read<float>("seedProbability");
    line.fullConnectionProbability = reader.Read<float>("fullConnectionProbability");
    return line;
}

// A chunk type as its number or its name; only single values are chunk types.
ChunkType ReadChunkType(const SettingsReader& entry) {
    const json& j = entry.Member("chunkType");
    if (j.is_string()) {
        const auto type = ChunkTypeFromName(j.get<std::string>());
        if (!type) entry.Fail("chunkType", "unknown chunk type '" + j.get<std::string>() + "'");
        return *type;
    }
    // Read again through the codec, so a value that is neither a name nor a whole number fails
    // with its field path.
    const int32_t raw = entry.Read<int32_t>("chunkType");
    // Chunk types can be combined into masks elsewhere, so a number is checked to stand for one
    // type before the cast.
    if (!IsSingleChunkType(raw)) entry.Fail("chunkType", "not a single chunk type: " + std::to_string(raw));
    return static_cast<ChunkType>(raw);
}

// Largest value RandomInt(start, end) can give (end exclusive; start for an empty range).
int32_t LargestDraw(const RangeInt& range) { return range.end > range.start ? range.end - 1 : range.start; }

void ValidateRoomRange(const RangeInt& range, int32_t chunkSize, const char* field, const char* sizeField,
                       const std::string& file) {
    // Checked first, so the size test below works on an ordered range.
    if (range.start < 0 || range.end < range.start)
        throw gv::LoadError(file, "", field, "expected 0 <= start <= end");
    // The largest draw must stay below the chunk size. For a size of 10, the range [4, 10] gives
    // at most 9 and passes; [4, 11] can give 10 and is refused, and so is [10, 10], which gives
    // its start.
    if (LargestDraw(range) >= chunkSize)
        throw gv::LoadError(file, "", field,
                            "rooms up to " + std::to_string(LargestDraw(range)) + " cells do not fit below " +
                                sizeField + " " + std::to_string(chunkSize));
}

}  // namespace

GeneratorSettings GeneratorSettings::FromJson(const json& content, const std::string& file) {
    if (!content.is_object()) throw gv::LoadError(file, "", "", "expected an object of generator settings");
    // Declared before the reader because the reader and its children refer to it.
    gv::LoadContext context;
    context.file = file;
    const SettingsReader reader(content, context);
    GeneratorSettings s;
    s.chunkWidth = reader.Read<int32_t>("chunkWidth");
    s.chunkHeight = reader.Read<int32_t>("chunkHeight");
    s.lineDir = reader.Read<gv::Vec2>("lineDir");
    s.maxVerticalChunks = reader.Read<int32_t>("maxVerticalChunks");
    s.roomWidth = reader.Range("roomWidth");
    s.roomHeight = reader.Range("roomHeight");
    s.connectionHeight = reader.Range("connectionHeight");

    const json& table = reader.Array("chunkTypeProbabilities");
    // The file's table replaces any default entries instead of being added to them.
    s.chunkTypeProbabilities.clear();
    for (size_t i = 0; i < table.size(); ++i) {
        const SettingsReader entry = reader.Element(table[i], "chunkTypeProbabilities", i);
        ChunkTypeProbability p;
        p.chunkType = ReadChunkType(entry);
        // Generate assigns these two types itself. A drawn one would be passed over as a side-line
        // seed and be taken for a door in TryConnect.
        if (p.chunkType == ChunkType::Entrance || p.chunkType == ChunkType::Exit) {
            entry.Fail("chunkType", std::string(ChunkTypeName(p.chunkType)) +
                                        " is kept for the first and last chunk and cannot be drawn");
        }
        p.probability = entry.Read<float>("probability");
        s.chunkTypeProbabilities.push_back(p);
    }

    s.mainLine = ReadLine(reader.Object("mainLine"));
    s.subLine = ReadLine(reader.Object("subLine"));
    // Comes last because the room ranges are measured against the chunk size, so all fields must
    // be filled.
    s.Validate(file);
    return s;
}

GeneratorSettings GeneratorSettings::LoadFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw gv::LoadError(file, "", "", "cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions gives a discarded value on bad syntax, which becomes a LoadError
    // like the other faults.
    json content = json::parse(text.str(), nullptr, false);
    if (content.is_discarded()) throw gv::LoadError(file, "", "", "not valid JSON");
    return FromJson(content, file);
}

// Works on the fields alone, so settings put together in code can be checked as well; `file` is
// used just for the message.
void GeneratorSettings::Validate(const std::string& file) const {
    if (chunkWidth < 1) throw gv::LoadError(file, "", "chunkWidth", "must be at least 1");
    if (chunkHeight < 1) throw gv::LoadError(file, "", "chunkHeight", "must be at least 1");
    // a negative limit would reject every vertical step and never let a line finish
    if (maxVerticalChunks < 0) throw gv::LoadError(file, "", "maxVerticalChunks", "must be zero or more");
    // Relies on the chunk sizes having passed above, so a bad size is reported as such and not as
    // a room that does not fit.
    ValidateRoomRange(roomWidth, chunkWidth, "roomWidth", "chunkWidth", file);
    ValidateRoomRange(roomHeight, chunkHeight, "roomHeight", "chunkHeight", file);
    // a band of zero cells would cut a connection shut
    if (connectionHeight.start < 1 || connectionHeight.end < connectionHeight.start)
        throw gv::LoadError(file, "", "connectionHeight", "expected 1 <= start <= end");
    // With an empty table Generator::GetRandomChunkType would throw in the middle of a build; here
    // the fault shows at loading.
    if (chunkTypeProbabilities.empty())
        throw gv::LoadError(file, "", "chunkTypeProbabilities", "needs at least one chunk type");
    for (size_t i = 0; i < chunkTypeProbabilities.size(); ++i) {
        const ChunkType type = chunkTypeProbabilities[i].chunkType;
        const std::string field = "chunkTypeProbabilities[" + std::to_string(i) + "].chunkType";
        // Repeats FromJson's checks for tables that did not come through it.
        if (!IsSingleChunkType(static_cast<int32_t>(type)))
            throw gv::LoadError(file, "", field, "not a single chunk type");
        if (type == ChunkType::Entrance || type == ChunkType::Exit)
            throw gv::LoadError(file, "", field, "Entrance and Exit are kept for the first and last chunk");
    }
}
