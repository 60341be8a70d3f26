// Level content from arbitrary bytes: a brush file, a pattern file or a level module file. Each
// loader either refuses the document with a LoadError or returns content that stamps and builds
// without failing.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Core/LoadError.h"
#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/LevelModuleLoader.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/PatternLibrary.h"
#include "game/Generator/TilemapGenerator.h"

namespace {

// Longer lines only make one input slower, not different.
constexpr int32_t kMaxLineLength = 12;

// Parsed on the first call and kept for later inputs. The legend in KnownPatterns refers to
// "Ground" and "Crate" by name, so those two must stay in step with it.
std::shared_ptr<const gv::TileBrushSet> Brushes() {
    static const auto brushes = gv::TileBrushSet::Parse(
        nlohmann::json::parse(R"({"version": 1, "brushes": [{"id": 1, "name": "Ground"}, {"id": 2, "name": "Background"},
            {"id": 3, "name": "Wires"}, {"id": 4, "name": "Crate"}]})"),
        "brushes.json");
    return brushes;
}

// Used both to check patterns and to add the layers in Build, so a layer name a pattern is checked
// against also exists on the map.
const std::vector<std::string>& LayerNames() {
    static const std::vector<std::string> names{"Background", "Wires", "Ground", "Environment"};
    return names;
}

// A library with one pattern of every kind a module may name.
const PatternLibrary& KnownPatterns() {
    // Filled once and const afterwards. Patterns from an input go into a library of their own, so
    // one input cannot change what the next one finds here.
    static const PatternLibrary library = [] {
        PatternLibrary patterns(Brushes(), LayerNames());
        patterns.Parse(nlohmann::json::parse(R"({"version": 1, "legend": {".": null, "#": "Ground", "c": "Crate"},
            "patterns": [{"name": "Crate", "layerNameBefore": "Ground", "layerNameAfter": "Environment",
                          "before": {"rows": [".", "#"]}, "after": {"rows": ["c"]}, "offset": [0, 1]}]})"),
                       "patterns.json");
        return patterns;
    }();
    return library;
}

// Generates one map from the module in a world that is dropped on return. The layers and both
// generator components are in place before construction ends, and the settings and the module are
// applied before generation starts.
void Build(const LevelModule& module) {
    // A range ending at 12 is built, one ending at 13 is skipped.
    if (module.mainLine.lengthRange.end > kMaxLineLength || module.subLine.lengthRange.end > kMaxLineLength) return;
    gv::World world;
    world.BeginConstruction();
    gv::GameObject* object = world.CreateObject("Generator");
    auto* group = object->AddComponent<gv::TilemapGroup>();
    for (const std::string& name : LayerNames()) group->AddLayer(name);
    object->AddComponent<PatternGenerator>();
    auto* generator = object->AddComponent<TilemapGenerator>();
    // Switched off before construction ends; the generation asked for here is the explicit call at
    // the end.
    generator->SetEnabled(false);
    world.EndConstruction();
    // The same drawing settings for every input, so what varies between builds is the module.
    generator->ApplyDrawingSettings({true, 3, 1, 2, 3});
    GeneratorPresets::ApplyLevelModule(*generator, module);
    generator->FullGenerateMap();
}

}  // namespace

// The same document is offered to all three loaders in turn. Each has its own try, so a refusal by
// one does not keep the next from seeing it, and an exception other than LoadError escapes as a
// failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        gv::TileBrushSet::Parse(document, "fuzz.json");
    } catch (const gv::LoadError&) {
    }
    try {
        // Brushes and layer names are the fixed ones, not those of the input, so a pattern file is
        // judged on its own.
        PatternLibrary library(Brushes(), LayerNames());
        library.Parse(document, "fuzz.json");
        // Every accepted pattern stamps on a small level without failing.
        LevelModule module;
        module.mainLine = {{3, 4}, 0.5f, 0.5f, 0.5f, 0.5f};
        auto elements = std::make_shared<GenerationElements>();
        // Each pattern is offered for normal, entrance and exit chunks alike. The ground and
        // environment lists below share this one vector.
        for (const auto& [name, pattern] : library.patterns()) elements->emplace_back(pattern, ChunkType::Normal | ChunkType::Entrance | ChunkType::Exit, 0.5f);
        module.chunkGround = elements;
        module.chunkEnvironment = elements;
        Build(module);
    } catch (const gv::LoadError&) {
    }
    try {
        // A module can refer to the pattern "Crate" by name, since the fixed library holds it.
        Build(*LevelModuleLoader::Parse(document, "fuzz.json", KnownPatterns()));
    } catch (const gv::LoadError&) {
    }
    return 0;
}
