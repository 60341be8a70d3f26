/*
 * Builds a tinted second tilemap from one layer of the tilemap on the same object. Awake finds the
 * source group; Start finds the layer, borrows the drawing settings of the renderer that shows it,
 * fills a child group through CopyCells and builds the meshes last.
 */
#include "game/Effects/TilemapShadow.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Common/GVDebug.h"

void TilemapShadow::Reflect(gv::Reflector& r) {
    r.Field("m_offset", m_offset);
    r.Field("m_color", m_color);
    r.Field("m_layer", m_layer);
}

void TilemapShadow::Awake() {
    m_tilemap = gameObject().GetComponent<gv::TilemapGroup>();
}

gv::TilemapGroup* TilemapShadow::shadowTilemap() const {
    return m_shadow.Get();
}

void TilemapShadow::Start() {
    gv::TilemapGroup* tilemap = m_tilemap.Get();
    const gv::TilemapLayer* source = tilemap ? tilemap->FindLayer(m_layer) : nullptr;
    if (!source) {
        GVDebug::LogWarning(*this, "no tile layer '" + m_layer + "' to cast a shadow");
        return;
    }
    std::vector<gv::TilemapRenderer*> renderers;
    gameObject().GetComponents(renderers);
    // Stays null when no renderer shows the layer, and the shadow then keeps its renderer's own
    // defaults. If several renderers match, the last one is used.
    const gv::TilemapRenderer* look = nullptr;
    for (const gv::TilemapRenderer* renderer : renderers) {
        if (renderer->layerName() == m_layer) look = renderer;
    }

    gv::GameObject* copy = world().CreateObject(m_layer + kShadowSuffix);
    copy->transform().SetParent(&transform(), false);
    copy->transform().SetLocalPosition({m_offset.x, m_offset.y, 0.0f});
    auto* group = copy->AddComponent<gv::TilemapGroup>();
    group->SetBrushes(tilemap->sharedBrushes());
    // No tile object factory: the copy never makes the objects its brushes carry.
    group->SetTileObjectFactory(nullptr);
    CopyCells(*source, group->AddLayer(m_layer));

    auto* renderer = copy->AddComponent<gv::TilemapRenderer>();
    renderer->SetLayer(m_layer);
    if (look) {
        renderer->SetSortingLayer(look->sortingLayerName());
        renderer->SetOrderInLayer(look->orderInLayer() - 1);
        renderer->SetArtVariant(look->artVariant());
        renderer->SetParallaxFactor(look->parallaxFactor());
        renderer->SetLayerOffset(look->layerOffset());
    }
    renderer->SetColor(m_color);
    renderer->SetGlowColor(gv::Color::Clear());
    // Runs after the cells, brushes and look are set, so the meshes are built from the finished
    // state.
    group->RebuildAllMeshes();
    m_shadow = group;
}

void TilemapShadow::CopyCells(const gv::TilemapLayer& source, gv::TilemapLayer& copy) {
    // A layer without extent has no bounds to walk. Both bounds are inclusive: minX 2 and maxX 4
    // copy three columns.
    if (!source.HasExtent()) return;
    for (int32_t y = source.minY(); y <= source.maxY(); ++y) {
        // Cells keep their coordinates; the shift comes from the child's transform alone.
        for (int32_t x = source.minX(); x <= source.maxX(); ++x) copy.SetTile(x, y, source.GetTile(x, y));
    }
}
