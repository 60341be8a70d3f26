// Generator settings from arbitrary bytes: the loader either refuses them with a LoadError or
// returns settings from which a layout builds without failing.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Core/LoadError.h"
#include "engine/Math/Random.h"
#include "game/Generator/Generator.h"

namespace {
// Bounds that keep one input quick; the loader itself takes any size.
constexpr int32_t kMaxLineLength = 64;
constexpr int32_t kMaxChunkCells = 256;

bool SmallEnough(const GeneratorSettings& s) {
    return s.mainLine.lengthRange.end <= kMaxLineLength && s.subLine.lengthRange.end <= kMaxLineLength &&
           s.chunkWidth <= kMaxChunkCells && s.chunkHeight <= kMaxChunkCells &&
           s.connectionHeight.end <= kMaxChunkCells;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto content = nlohmann::json::parse(data, data + size, nullptr, false);
    if (content.is_discarded()) return 0;
    GeneratorSettings settings;
    try {
        settings = GeneratorSettings::FromJson(content, "fuzz.json");
    } catch (const gv::LoadError&) {
        return 0;
    }
    if (!SmallEnough(settings)) return 0;
    Generator generator;
    generator.ApplySettings(settings);
    gv::Random::SeedRandom(static_cast<int32_t>(size));
    generator.Generate();  // must not throw for accepted settings
    return 0;
}
