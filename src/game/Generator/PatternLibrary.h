#pragma once
// The pattern assets of generated levels, by name. A pattern file:
//
//   {"version": 1,
//    "legend": {".": null, "#": "Ground", "s": "Spikes"},     // one character per cell: a brush name or null (empty)
//    "patterns": [
//      {"name": "SpikeStrip", "layerNameBefore": "Ground", "layerNameAfter": "Ground",
//       "maskID": "", "radius": 0, "reservedRadius": 0, "maxCount": -1,
//       "before": {"rows": ["...", "###"]},                  // top row first
//       "after":  {"rows": ["sss"]},                         // or {"width": w, "height": h, "tileIds": [words]}
//       "offset": [0, 1], "expand": [0, 0]}]}
//
// Loading refuses bad content with a LoadError naming the file, the pattern and the field.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Generator/MapPattern.h"

namespace gv {
class TileBrushSet;
}

class PatternLibrary {
public:
    static constexpr int kFormatVersion = 1;
    // Sanity bounds of pattern content: a stamp far from where it was found would make the dense
    // tile layers grow across the whole distance.
    static constexpr int32_t kMaxPatternSideCells = 64;
    static constexpr int32_t kMaxOffsetCells = 256;

    // Layers a pattern may name, and the brushes its legend may use.
    PatternLibrary(std::shared_ptr<const gv::TileBrushSet> brushes, std::vector<std::string> layerNames);

    // Throw gv::LoadError.
    void LoadFile(const std::string& path);
    void Parse(const nlohmann::json& document, const std::string& fileName);

    // nullptr for an unknown name.
    std::shared_ptr<const MapPattern> Find(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<const MapPattern>>& patterns() const { return m_patterns; }

private:
    std::shared_ptr<const gv::TileBrushSet> m_brushes;
    std::vector<std::string> m_layerNames;
    std::map<std::string, std::shared_ptr<const MapPattern>> m_patterns;
};
