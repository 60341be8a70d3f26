/*
 * Loads the level object's settings file and the brushes, patterns and level modules it refers to
 * into one GeneratorContent. The same JSON document is read twice, by GeneratorSettings for the
 * layout and by ContentRecord for the rest, and its keys are then checked against both sets of
 * names. The loading order follows the dependencies: the pattern library is built from brushes and
 * layers, and level modules are loaded against the finished library. The first fault throws, so no
 * half-filled content is returned.
 */
#include "game/Generator/GeneratorContent.h"

#include <fstream>
#include <set>

#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/LevelModuleLoader.h"

namespace {

// The drawing half and the file references, as written.
struct ContentRecord {
    // Zero differs from kFormatVersion, so a version left unset fails the check in LoadFile.
    int version = 0;
    bool useSeed = false;
    int32_t seed = 0;
    int32_t groundId = 0;
    int32_t backgroundId = 0;
    int32_t wiresId = 0;
    std::vector<std::string> layers;
    std::string brushes;
    std::vector<std::string> patterns;
    std::vector<std::string> levelModules;
    // These names are repeated in LoadFile's list of known fields; one added here alone would be
    // refused there as unknown.
    void Reflect(gv::Reflector& r) {
        r.Field("version", version);
        r.Field("useSeed", useSeed);
        r.Field("seed", seed);
        r.Field("groundId", groundId);
        r.Field("backgroundId", backgroundId);
        r.Field("wiresId", wiresId);
        r.Field("layers", layers);
        r.Field("brushes", brushes);
        r.Field("patterns", patterns);
        r.Field("levelModules", levelModules);
    }
};

void CheckBrush(const gv::TileBrushSet& brushes, int32_t id, const std::string& file, const char* field) {
    if (!brushes.Find(id)) throw gv::LoadError(file, "", field, "no brush with id " + std::to_string(id));
}

}  // namespace

GeneratorContent GeneratorContent::LoadFile(const std::filesystem::path& settingsFile) {
    const std::string file = settingsFile.string();
    std::ifstream in(settingsFile);
    if (!in) throw gv::LoadError(file, "", "", "cannot open the file");
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // turns into a LoadError naming the file.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) throw gv::LoadError(file, "", "", "not valid JSON");
    if (!document.is_object()) throw gv::LoadError(file, "", "", "expected a JSON object");

    GeneratorContent content;
    content.layout = GeneratorSettings::FromJson(document, file);

    gv::LoadContext context{file, "", {}, {}};
    ContentRecord record;
    gv::Reflector reader(document, context);
    record.Reflect(reader);
    std::vector<std::string_view> layoutFields(GeneratorSettings::kFieldNames.begin(), GeneratorSettings::kFieldNames.end());
    // FromJson looks up just the members it needs, so a misspelt or extra key would go unnoticed
    // without this pass over the whole document.
    for (auto it = document.begin(); it != document.end(); ++it) {
        bool known = false;
        for (std::string_view name : layoutFields) known = known || name == it.key();
        for (const char* name : {"version", "useSeed", "seed", "groundId", "backgroundId", "wiresId", "layers",
                                 "brushes", "patterns", "levelModules"})
            known = known || it.key() == name;
        if (!known) throw gv::LoadError(file, "", it.key(), "unknown field");
    }
    // Runs after the field check, so a file of another version that also has a new field is
    // reported for the field first.
    if (record.version != kFormatVersion)
        throw gv::LoadError(file, "", "version", "expected version " + std::to_string(kFormatVersion));

    std::set<std::string> layerNames;
    // insert().second is false for a name already in the set: ["Ground", "Wires", "Ground"] fails
    // at layers[2].
    for (size_t i = 0; i < record.layers.size(); ++i)
        if (record.layers[i].empty() || !layerNames.insert(record.layers[i]).second)
            throw gv::LoadError(file, "", "layers[" + std::to_string(i) + "]", "layer names must be unique and not empty");
    for (std::string_view needed :
         {gv::TilemapGroup::kGroundLayer, gv::TilemapGroup::kBackgroundLayer, gv::TilemapGroup::kWiresLayer})
        if (!layerNames.count(std::string(needed)))
            throw gv::LoadError(file, "", "layers", "the layer group needs a layer '" + std::string(needed) + "'");
    // Taken from the record because the set has sorted its names and the group order would be
    // lost.
    content.layers = record.layers;

    // References are resolved against the settings file's folder, not the working directory:
    // "../tiles/brushes.json" next to generator/Generator.json leads to
    // generator/../tiles/brushes.json.
    const std::filesystem::path folder = settingsFile.parent_path();
    if (record.brushes.empty()) throw gv::LoadError(file, "", "brushes", "missing");
    content.brushes = gv::TileBrushSet::LoadFile((folder / record.brushes).string());
    CheckBrush(*content.brushes, record.groundId, file, "groundId");
    CheckBrush(*content.brushes, record.backgroundId, file, "backgroundId");
    CheckBrush(*content.brushes, record.wiresId, file, "wiresId");
    // Filled by position: the three ids share a type, so swapping two would still compile and draw
    // with the wrong brushes.
    content.drawing = {record.useSeed, record.seed, record.groundId, record.backgroundId, record.wiresId};

    // Held as a non-const library while files are added, then shared as const through the content.
    auto patterns = std::make_shared<PatternLibrary>(content.brushes, content.layers);
    for (const std::string& path : record.patterns) patterns->LoadFile((folder / path).string());
    content.patterns = patterns;

    // GeneratorPresets falls back on the last module for levels outside every range, so the list
    // needs an entry.
    if (record.levelModules.empty()) throw gv::LoadError(file, "", "levelModules", "needs at least one level module");
    for (const std::string& path : record.levelModules)
        content.levelModules.push_back(LevelModuleLoader::LoadFile((folder / path).string(), *patterns));
    return content;
}
