#pragma once
// The layout half of a "Generator" scene's generator settings (assets/generator/). The same shape is
// written into the level dump, so a dump's "settings" reads back with FromJson.
//
//   "chunkWidth": int, "chunkHeight": int, "lineDir": [x, y], "maxVerticalChunks": int,
//   "roomWidth": [start, end], "roomHeight": [start, end], "connectionHeight": [start, end],
//   "chunkTypeProbabilities": [{"chunkType": 1 or "Normal", "probability": float}, ...],
//   "mainLine": LINE, "subLine": LINE
//   LINE = {"lengthRange": [start, end], "middleConnectionProbability": float,
//           "endConnectionProbability": float, "seedProbability": float, "fullConnectionProbability": float}
//
// Other members of the document belong to other readers and are left alone here.

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Vec2.h"
#include "game/Generator/ChunkTypeProbability.h"
#include "game/Generator/LineGenerationParams.h"
#include "game/Generator/RangeInt.h"

struct GeneratorSettings {
    int32_t chunkWidth = 20;
    int32_t chunkHeight = 15;
    gv::Vec2 lineDir{1.0f, 0.0f};
    int32_t maxVerticalChunks = 1;
    RangeInt roomWidth{8, 17};
    RangeInt roomHeight{6, 12};
    RangeInt connectionHeight{3, 5};
    std::vector<ChunkTypeProbability> chunkTypeProbabilities{{ChunkType::Normal, 1.0f}};
    LineGenerationParams mainLine{{5, 9}, 0.3f, 0.5f, 0.3f, 0.5f};
    LineGenerationParams subLine{{2, 4}, 0.2f, 0.4f, 0.0f, 0.5f};

    // The members this struct reads, in the order the dump writes them.
    static constexpr std::array<std::string_view, 10> kFieldNames{
        "chunkWidth", "chunkHeight", "lineDir", "maxVerticalChunks", "roomWidth",
        "roomHeight", "connectionHeight", "chunkTypeProbabilities", "mainLine", "subLine"};

    // Reads every layout member (all are required) and validates them. Throws gv::LoadError naming
    // `file` and the field for a missing or mistyped member and for content the generator cannot use.
    static GeneratorSettings FromJson(const nlohmann::json& content, const std::string& file);
    // Reads and parses the file, then FromJson.
    static GeneratorSettings LoadFile(const std::filesystem::path& path);

    // The checks FromJson applies: a non-empty chunk-type table of single ordinary types (no Entrance,
    // no Exit), a vertical limit of zero or more, positive chunk sizes, room ranges whose largest draw
    // stays below the chunk size, and connection widths of at least one cell.
    void Validate(const std::string& file) const;

    bool operator==(const GeneratorSettings&) const = default;
};
