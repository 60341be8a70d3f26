/*
 * Reads a level module from JSON and checks it while building, so a bad file is refused at load
 * time and not during generation. LoadFile handles opening and parsing, then hands the document to
 * Parse, which also takes documents that are already in memory. Parse rejects unknown top-level
 * names and a wrong version first, then uses a ModuleReader to convert each member into its range,
 * line or element group. A failed check throws gv::LoadError with the file name, so no partly
 * filled module is returned. Pattern names are resolved through the PatternLibrary passed in by
 * the caller.
 */
#include "game/Generator/LevelModuleLoader.h"

#include <fstream>

#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "game/Generator/PatternLibrary.h"

namespace {

// Every chunk type bit a mask may hold.
constexpr int32_t kAllChunkTypes = 63;

// Raw form of a line object, kept apart from LineGenerationParams so that it can be checked first.
// The chances start at -1, outside the accepted 0 to 1, so a value that was never read can't pass
// as a real one.
struct LineRecord {
    gv::Vec2i lengthRange;  // [start, end]
    float middleConnectionProbability = -1.0f;
    float endConnectionProbability = -1.0f;
    float seedProbability = -1.0f;
    float fullConnectionProbability = -1.0f;
    void Reflect(gv::Reflector& r) {
        r.Field("lengthRange", lengthRange);
        r.Field("middleConnectionProbability", middleConnectionProbability);
        r.Field("endConnectionProbability", endConnectionProbability);
        r.Field("seedProbability", seedProbability);
        r.Field("fullConnectionProbability", fullConnectionProbability);
    }
};

// Turns members of one document into checked values and adds the file name to each error. It keeps
// references to the document and the library, so both must outlive it; Parse uses it as a local
// for that reason.
class ModuleReader {
public:
    ModuleReader(const nlohmann::json& document, std::string file, const PatternLibrary& patterns)
        : m_document(document), m_file(std::move(file)), m_patterns(patterns) {}

    // Being noreturn lets callers use a value right after its check without an else branch.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw gv::LoadError(m_file, "", field, message);
    }

    // For required members; optional ones are looked up directly, since their absence is not an
    // error.
    const nlohmann::json& Member(const std::string& field) const {
        auto it = m_document.find(field);
        if (it == m_document.end()) Fail(field, "missing");
        return *it;
    }

    // Checks the shape alone: [0, 9] passes, [0, 9.5] and [0] fail. The order of the two ends is
    // left to the caller.
    RangeInt Range(const std::string& field) const {
        const nlohmann::json& j = Member(field);
        if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
            Fail(field, "expected [start, end]");
        return {j[0].get<int32_t>(), j[1].get<int32_t>()};
    }

    LineGenerationParams Line(const std::string& field) const {
        const nlohmann::json& j = Member(field);
        if (!j.is_object()) Fail(field, "expected an object");
        gv::LoadContext context{m_file, "", {}, {}};
        LineRecord record;
        gv::Reflector reader(j, context, field + ".");
        record.Reflect(reader);
        reader.RefuseUnknownFields();
        // Presence is tested by name, so an omitted member is reported as missing and not as a
        // value out of range.
        for (const char* name : {"lengthRange", "middleConnectionProbability", "endConnectionProbability",
                                 "seedProbability", "fullConnectionProbability"})
            if (!j.contains(name)) Fail(field + "." + name, "missing");
        // Equal ends are accepted: [3, 3] passes, while [-1, 4] and [5, 2] fail.
        if (record.lengthRange.x < 0 || record.lengthRange.y < record.lengthRange.x)
            Fail(field + ".lengthRange", "expected 0 <= start <= end");
        const std::pair<const char*, float> chances[] = {
            {"middleConnectionProbability", record.middleConnectionProbability},
            {"endConnectionProbability", record.endConnectionProbability},
            {"seedProbability", record.seedProbability},
            {"fullConnectionProbability", record.fullConnectionProbability}};
        // Phrased as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        for (const auto& [name, value] : chances)
            if (!(value >= 0.0f && value <= 1.0f)) Fail(field + "." + name, "a chance from 0 to 1");
        return {RangeInt(record.lengthRange.x, record.lengthRange.y), record.middleConnectionProbability, record.endConnectionProbability,
                record.seedProbability, record.fullConnectionProbability};
    }

    // An absent group gives an empty list and never a null pointer, so users of the module can
    // dereference it. List order is kept, and repeated patterns are allowed as separate elements.
    std::shared_ptr<const GenerationElements> Elements(const std::string& field) const {
        auto elements = std::make_shared<GenerationElements>();
        auto it = m_document.find(field);
        if (it == m_document.end()) return elements;  // a module may leave a group empty
        if (!it->is_array()) Fail(field, "expected a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string path = field + "[" + std::to_string(i) + "]";
            const nlohmann::json& entry = (*it)[i];
            if (!entry.is_object()) Fail(path, "expected an object");
            // Unknown names are looked for before the required ones, so a misspelt "probabilty" is
            // reported under that spelling and not as a missing probability.
            for (auto member = entry.begin(); member != entry.end(); ++member)
                if (member.key() != "pattern" && member.key() != "chunkType" && member.key() != "probability")
                    Fail(path + "." + member.key(), "unknown field");
            if (!entry.contains("pattern") || !entry["pattern"].is_string()) Fail(path + ".pattern", "expected a pattern name");
            const std::string name = entry["pattern"].get<std::string>();
            auto pattern = m_patterns.Find(name);
            if (!pattern) Fail(path + ".pattern", "no pattern named '" + name + "'");
            if (!entry.contains("probability") || !entry["probability"].is_number())
                Fail(path + ".probability", "expected a number");
            const float probability = entry["probability"].get<float>();
            if (!(probability >= 0.0f && probability <= 1.0f)) Fail(path + ".probability", "a chance from 0 to 1");
            // The mask is checked last, so an entry with both a bad probability and a bad chunk
            // type reports the probability.
            elements->emplace_back(std::move(pattern), Mask(entry, path + ".chunkType"), probability);
        }
        return elements;
    }

private:
    // Combines the listed types with a bitwise or, so naming a type twice changes nothing. A
    // number is taken as the finished mask.
    ChunkType Mask(const nlohmann::json& entry, const std::string& field) const {
        auto it = entry.find("chunkType");
        if (it == entry.end()) Fail(field, "missing");
        int32_t mask = 0;
        if (it->is_number_integer()) {
            mask = it->get<int32_t>();
        } else if (it->is_array()) {
            for (const auto& name : *it) {
                if (!name.is_string()) Fail(field, "expected chunk type names");
                const auto type = ChunkTypeFromName(name.get<std::string>());
                if (!type) Fail(field, "unknown chunk type '" + name.get<std::string>() + "'");
                mask |= static_cast<int32_t>(*type);
            }
        } else {
            Fail(field, "expected a list of chunk type names or a mask number");
        }
        // 63 covers bits 0 to 5. A mask of 5 passes; 64 fails because 64 & ~63 is 64. Zero fails
        // as well, which is how an empty list of names is caught.
        if (mask <= 0 || (mask & ~kAllChunkTypes) != 0) Fail(field, "not a mask of chunk types: " + std::to_string(mask));
        return static_cast<ChunkType>(mask);
    }

    const nlohmann::json& m_document;
    std::string m_file;
    const PatternLibrary& m_patterns;
};

}  // namespace

std::shared_ptr<const LevelModule> LevelModuleLoader::LoadFile(const std::string& path, const PatternLibrary& patterns) {
    std::ifstream in(path);
    if (!in) throw gv::LoadError(path, "", "", "cannot open the file");
    // With exceptions switched off, a syntax error gives a discarded value, which the next line
    // turns into a LoadError carrying the path.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) throw gv::LoadError(path, "", "", "not valid JSON");
    return Parse(document, path, patterns);
}

std::shared_ptr<const LevelModule> LevelModuleLoader::Parse(const nlohmann::json& document, const std::string& fileName,
                                                            const PatternLibrary& patterns) {
    // Tested here and not in LoadFile because Parse can be called directly, and the member lookups
    // below need an object.
    if (!document.is_object()) throw gv::LoadError(fileName, "", "", "expected a JSON object");
    static const char* const kKnown[] = {"version",  "name",        "levelRange",       "mainLine",
                                         "subLine",  "chunkGround", "chunkEnvironment", "chunkEnemies",
                                         "chunkForeground", "theme"};
    // Runs before the version test, so a file of another version that brings a new member is
    // reported for that member first. A new top-level member has to be added to kKnown as well as
    // read below.
    for (auto it = document.begin(); it != document.end(); ++it) {
        bool known = false;
        for (const char* name : kKnown) known = known || it.key() == name;
        if (!known) throw gv::LoadError(fileName, "", it.key(), "unknown field");
    }
    const ModuleReader reader(document, fileName, patterns);
    const nlohmann::json& version = reader.Member("version");
    // The type is tested first because get<int> on a text would throw the JSON library's own
    // exception and not a LoadError. A version written as 1.0 is refused, being a float.
    if (!version.is_number_integer() || version.get<int>() != kFormatVersion)
        reader.Fail("version", "expected version " + std::to_string(kFormatVersion));
    auto module = std::make_shared<LevelModule>();
    // Name and theme are optional and stay empty when absent, but a value of the wrong type is
    // still an error.
    if (document.contains("name")) {
        if (!document["name"].is_string()) reader.Fail("name", "expected a text");
        module->name = document["name"].get<std::string>();
    }
    if (document.contains("theme")) {
        if (!document["theme"].is_string()) reader.Fail("theme", "expected the name of a level theme");
        module->theme = document["theme"].get<std::string>();
    }
    module->levelRange = reader.Range("levelRange");
    // Both ends are inclusive, so [4, 4] is valid and covers one level, and [0, 9] covers ten.
    if (module->levelRange.end < module->levelRange.start) reader.Fail("levelRange", "expected start <= end");
    module->mainLine = reader.Line("mainLine");
    module->subLine = reader.Line("subLine");
    // The groups are optional, unlike the level range and both lines above, which fail when
    // absent.
    module->chunkGround = reader.Elements("chunkGround");
    module->chunkEnvironment = reader.Elements("chunkEnvironment");
    module->chunkEnemies = reader.Elements("chunkEnemies");
    module->chunkForeground = reader.Elements("chunkForeground");
    // The module is writable only while it is built here; callers receive it as a pointer to const
    // and can share it.
    return module;
}
