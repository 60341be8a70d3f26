/*
 * Ties one item toggle to the word the editor paints with. Awake hooks the toggle's change event,
 * and Choose, run from that event, OnEnable and Start, hands the first word of m_tileData to the
 * editor core while the toggle is on. Brushes is the shared reader of tileset files: the load
 * check uses it to validate the word, ShowIcon to pick a picture.
 */
#include "game/MapEditor/ToggleItemSelector.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/UI/Image.h"
#include "engine/UI/Toggle.h"
#include "game/Common/GVDebug.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/MapEditor/SelectorToggles.h"

namespace {

constexpr const char* kIconChild = "Icon";
constexpr const char* kEraserSprite = "ui/close";

}  // namespace

void ToggleItemSelector::Reflect(gv::Reflector& r) {
    r.Field("m_tileData", m_tileData);
    r.Field("m_mapEditorCore", m_mapEditorCore);
    r.Field("m_tileset", m_tileset);
    // An item that paints an unknown brush, or a fixed brush without its tile id (which the entrance
    // and exit checks look for), is a content mistake the validator must name.
    const gv::Ref<ToggleItemSelector> self(this);
    r.CheckAfterLoad("m_tileData", [self](const gv::FieldReader& site) {
        const ToggleItemSelector* item = self.Get();
        if (!item || item->m_tileset.empty() || item->m_tileData.empty()) return;
        const uint32_t word = item->m_tileData[0];
        // The empty word is the eraser and names no brush, so there is nothing to look up.
        if (word == gv::TileData::kEmptyWord) return;
        std::shared_ptr<const gv::TileBrushSet> brushes;
        try {
            brushes = Brushes(item->m_tileset);
        } catch (const std::exception& error) {
            site.Fail(std::string("the tileset cannot be read: ") + error.what());
        }
        const gv::TileBrush* brush = brushes->Find(gv::TileData::BrushIdOf(word));
        if (!brush) site.Fail("paints brush " + std::to_string(gv::TileData::BrushIdOf(word)) + ", which is not in " + item->m_tileset);
        const uint16_t tile = gv::TileData::TileIdOf(word);
        // Only a fixed brush carries a tile id in its word: with fixedTileId 7 the word needs tile
        // 7, under any other rule it needs kNoTileId.
        const uint16_t expected = brush->rule == gv::TileBrush::TileRule::Fixed ? brush->fixedTileId : gv::TileData::kNoTileId;
        if (tile != expected)
            site.Fail("paints brush " + brush->name + " with tile " + std::to_string(tile) + " instead of " + std::to_string(expected));
    });
}

std::shared_ptr<const gv::TileBrushSet> ToggleItemSelector::Brushes(const std::string& tileset) {
    // Every item of a panel names the same tileset: read it once.
    static std::string s_loadedPath;
    static std::shared_ptr<const gv::TileBrushSet> s_loaded;
    const std::string path = gv::Resources::PathOf(tileset).string();
    // The path is stored after the load, so when LoadFile throws, the earlier set stays cached
    // under its own path. One tileset is held at a time: alternating between two files reads them
    // again at each switch.
    if (!s_loaded || s_loadedPath != path) {
        s_loaded = gv::TileBrushSet::LoadFile(path);
        s_loadedPath = path;
    }
    return s_loaded;
}

void ToggleItemSelector::Awake() {
    m_toggle = gameObject().GetComponent<gv::Toggle>();
    if (gv::Toggle* toggle = m_toggle.Get()) {
        // The listener holds a Ref instead of this, so a change after the selector is destroyed
        // finds null and does nothing.
        const gv::Ref<ToggleItemSelector> self(this);
        toggle->onValueChanged.push_back([self](bool on) {
            ToggleItemSelector* selector = self.Get();
            if (!selector || !selector->m_toggle) return;
            SelectorToggles::Follow<ToggleItemSelector>(*selector->m_toggle, on);
            if (on) selector->Choose();
        });
    }
}

void ToggleItemSelector::OnEnable() { Choose(); }

void ToggleItemSelector::Start() {
    ShowIcon();
    Choose();
}

void ToggleItemSelector::Choose() {
    MapEditorCore* core = m_mapEditorCore.Get();
    const gv::Toggle* toggle = m_toggle.Get();
    // Safe to ask of any item: one whose toggle is off leaves the current item alone. The empty
    // check guards the index below.
    if (!core || !toggle || !toggle->isOn() || m_tileData.empty()) return;
    core->SetCurrentItem(m_tileData[0]);
}

void ToggleItemSelector::ShowIcon() {
    gv::Transform* iconAt = nullptr;
    for (gv::Transform* child : transform().children()) {
        // No break here: with several children of that name, the last one is used.
        if (child->gameObject().name() == kIconChild) iconAt = child;
    }
    auto* icon = iconAt ? iconAt->gameObject().GetComponent<gv::Image>() : nullptr;
    if (!icon || !icon->sprite.empty() || m_tileData.empty()) return;
    if (m_tileData[0] == gv::TileData::kEmptyWord || m_tileset.empty()) {
        icon->sprite = kEraserSprite;
        return;
    }
    // An unreadable tileset is logged and costs just the picture; a brush missing from the set
    // leaves the sprite empty without a message.
    try {
        const std::shared_ptr<const gv::TileBrushSet> brushes = Brushes(m_tileset);
        if (const gv::TileBrush* brush = brushes->Find(gv::TileData::BrushIdOf(m_tileData[0])))
            icon->sprite = gv::TilemapRenderer::SpriteNameForBrush(*brush);
    } catch (const std::exception& error) {
        GVDebug::LogError(*this, std::string("the tileset cannot be read: ") + error.what());
    }
}
