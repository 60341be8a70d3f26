#pragma once
// One item toggle of the editor: while it is on, its tile data word is what a touch paints. A
// fresh selector holds the empty word, the eraser. Its picture is the sprite of the word's brush
// in its tileset (the brushes file), shown on the toggle's child named "Icon" when that has none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace gv {
class TileBrushSet;
class Toggle;
}

class MapEditorCore;

class ToggleItemSelector : public gv::Component {
    GV_COMPONENT(ToggleItemSelector)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Makes this item the one painted when its toggle is on (a layer chosen again picks its item).
    void Choose();
    // Only the first word is painted.
    const std::vector<uint32_t>& TileData() const { return m_tileData; }
    void SetTileData(std::vector<uint32_t> words) { m_tileData = std::move(words); }
    const std::string& Tileset() const { return m_tileset; }
    void SetTileset(std::string tileset) { m_tileset = std::move(tileset); }

private:
    // The brushes of a tileset file (thrown LoadError when it cannot be read).
    static std::shared_ptr<const gv::TileBrushSet> Brushes(const std::string& tileset);
    void ShowIcon();

    std::vector<uint32_t> m_tileData{0xFFFFFFFFu};
    gv::Ref<MapEditorCore> m_mapEditorCore;
    std::string m_tileset;
    gv::Ref<gv::Toggle> m_toggle;
};
