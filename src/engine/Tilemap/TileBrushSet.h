#pragma once
// All brushes of the game, by id. Loaded from a content file:
//
//   {"version": 1, "brushes": [
//      {"id": 1, "name": "Ground", "color": "#3A4048", "solid": true,
//       "tile": {"rule": "neighbours", "tiles": [16 tile ids]}},       // or {"rule": "fixed", "tile": 7}
//      {"id": 20, "name": "Turret", "color": "#C03030", "tileObject": "Enemies/Turret", ...}]}
//
// Bad content is refused with a LoadError naming the file and the field.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Tilemap/TileBrush.h"

namespace gv {

class TileBrushSet {
public:
    static constexpr int kFormatVersion = 1;

    // Throws LoadError.
    static std::shared_ptr<const TileBrushSet> LoadFile(const std::string& path);
    static std::shared_ptr<const TileBrushSet> Parse(const nlohmann::json& document, const std::string& fileName);

    void Add(TileBrush brush);  // replaces a brush of the same id

    // nullptr for id 0 and unknown ids.
    const TileBrush* Find(int id) const {
        return id > 0 && static_cast<size_t>(id) < m_byId.size() ? m_byId[static_cast<size_t>(id)] : nullptr;
    }
    const TileBrush* FindByName(std::string_view name) const;
    // Quick test for the per-cell path of tile layers.
    bool HasTileObject(int id) const { return Find(id) != nullptr && Find(id)->HasTileObject(); }
    const std::vector<std::unique_ptr<TileBrush>>& brushes() const { return m_brushes; }

private:
    void Reindex();

    std::vector<std::unique_ptr<TileBrush>> m_brushes;  // in file order
    std::vector<const TileBrush*> m_byId;
};

}  // namespace gv
