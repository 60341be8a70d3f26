#pragma once
// Reads a level module file:
//
//   {"version": 1, "name": "First descent", "levelRange": [0, 9],
//    "mainLine": LINE, "subLine": LINE,
//    "chunkGround": [{"pattern": "Pillar", "chunkType": ["Normal", "Landing"], "probability": 0.2}, ...],
//    "chunkEnvironment": [...], "chunkEnemies": [...], "chunkForeground": [...]}
//   LINE = {"lengthRange": [start, end], "middleConnectionProbability": p, "endConnectionProbability": p,
//           "seedProbability": p, "fullConnectionProbability": p}
//
// "chunkType" is a mask: a list of chunk type names, or its number. Faults are LoadErrors naming the
// file and the field.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/Generator/LevelModule.h"

class PatternLibrary;

class LevelModuleLoader {
public:
    static constexpr int kFormatVersion = 1;

    static std::shared_ptr<const LevelModule> LoadFile(const std::string& path, const PatternLibrary& patterns);
    static std::shared_ptr<const LevelModule> Parse(const nlohmann::json& document, const std::string& fileName,
                                                    const PatternLibrary& patterns);
};
