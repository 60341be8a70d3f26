/*
 * Owns the tile layers and passes group-wide work to each of them in the order they were added.
 * Awake creates the layers named in the scene through AddLayer, so a name listed twice gives one
 * layer.
 */
#include "engine/Tilemap/TilemapGroup.h"

#include "engine/Core/Reflector.h"

namespace gv {

TilemapGroup::TilemapGroup() = default;

TilemapGroup::~TilemapGroup() = default;

void TilemapGroup::Reflect(Reflector& r) { r.Field("layers", m_layerNames); }

void TilemapGroup::Awake() {
    for (const std::string& name : m_layerNames) AddLayer(name);
}

void TilemapGroup::OnDestroy() {
    // The objects die with the scene; the layers only forget them.
    m_factory = nullptr;
}

TilemapLayer& TilemapGroup::AddLayer(std::string name) {
    if (TilemapLayer* existing = FindLayer(name)) return *existing;
    // Each layer has its own heap object, so references handed out earlier survive growth of the
    // vector.
    m_layers.push_back(std::make_unique<TilemapLayer>(*this, std::move(name)));
    return *m_layers.back();
}

TilemapLayer* TilemapGroup::FindLayer(std::string_view name) const {
    for (const auto& layer : m_layers)
        if (layer->name() == name) return layer.get();
    return nullptr;
}

void TilemapGroup::ForEachLayer(const std::function<void(TilemapLayer&)>& action) const {
    for (const auto& layer : m_layers) action(*layer);
}

void TilemapGroup::FinishBuild() {
    // Cleared first, so IsHoldingTileObjects() is already false while the layers create their
    // objects.
    m_holdingTileObjects = false;
    for (const auto& layer : m_layers) layer->CreateHeldBackTileObjects();
    RebuildAllMeshes();
}

void TilemapGroup::ClearAll() {
    for (const auto& layer : m_layers) layer->Clear();
}

void TilemapGroup::RebuildAllMeshes() {
    for (const auto& layer : m_layers) layer->RebuildMeshes();
}

void TilemapGroup::RefreshAll() {
    for (const auto& layer : m_layers) layer->Refresh();
}

}  // namespace gv
