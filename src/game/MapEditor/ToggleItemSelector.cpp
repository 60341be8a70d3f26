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
}

void ToggleItemSelector::Awake() {
    m_toggle = gameObject().GetComponent<gv::Toggle>();
    if (gv::Toggle* toggle = m_toggle.Get()) {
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
    if (!core || !toggle || !toggle->isOn() || m_tileData.empty()) return;
    core->SetCurrentItem(m_tileData[0]);
}

void ToggleItemSelector::ShowIcon() {
    gv::Transform* iconAt = nullptr;
    for (gv::Transform* child : transform().children()) {
        if (child->gameObject().name() == kIconChild) iconAt = child;
    }
    auto* icon = iconAt ? iconAt->gameObject().GetComponent<gv::Image>() : nullptr;
    if (!icon || !icon->sprite.empty() || m_tileData.empty()) return;
    if (m_tileData[0] == gv::TileData::kEmptyWord || m_tileset.empty()) {
        icon->sprite = kEraserSprite;
        return;
    }
    try {
        // Every item of a panel names the same tileset: read it once.
        static std::string s_loadedPath;
        static std::shared_ptr<const gv::TileBrushSet> s_loaded;
        const std::string path = gv::Resources::PathOf(m_tileset).string();
        if (!s_loaded || s_loadedPath != path) {
            s_loaded = gv::TileBrushSet::LoadFile(path);
            s_loadedPath = path;
        }
        const auto& brushes = s_loaded;
        if (const gv::TileBrush* brush = brushes->Find(gv::TileData::BrushIdOf(m_tileData[0])))
            icon->sprite = gv::TilemapRenderer::SpriteNameForBrush(*brush);
    } catch (const std::exception& error) {
        GVDebug::LogError(*this, std::string("the tileset cannot be read: ") + error.what());
    }
}
