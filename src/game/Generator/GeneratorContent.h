#pragma once
// Everything the "Generator" scene's level object is set up with, read from its settings file
// (assets/generator/Generator.json):
//
//   {"version": 1,
//    ...the layout settings (chunk size, rooms, line direction, chunk-type weights, default lines)...,
//    "useSeed": false, "seed": 0, "groundId": 1, "backgroundId": 2, "wiresId": 3,
//    "layers": ["Background", "Wires", "Ground", ...],        // the layer group, in group order
//    "brushes": "../tiles/brushes.json",                      // paths relative to this file
//    "patterns": ["patterns/ground.json", ...],
//    "levelModules": ["modules/00-first-descent.json", ...]}  // in priority order
//
// Every fault is a LoadError naming the file and the field.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Generator/GeneratorSettings.h"
#include "game/Generator/LevelModule.h"
#include "game/Generator/PatternLibrary.h"
#include "game/Generator/TilemapGenerator.h"

namespace gv {
class TileBrushSet;
}

struct GeneratorContent {
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kSettingsFile = "generator/Generator.json";

    GeneratorSettings layout;
    TilemapGenerator::DrawingSettings drawing;
    std::vector<std::string> layers;
    std::shared_ptr<const gv::TileBrushSet> brushes;
    std::shared_ptr<const PatternLibrary> patterns;
    std::vector<std::shared_ptr<const LevelModule>> levelModules;

    static GeneratorContent LoadFile(const std::filesystem::path& settingsFile);
    // The settings file below an assets folder.
    static GeneratorContent LoadFromAssets(const std::filesystem::path& assetsFolder) {
        return LoadFile(assetsFolder / kSettingsFile);
    }
};
