#include "engine/Render/Renderable.h"

#include <algorithm>

#include "engine/Core/Reflector.h"

namespace gv {

std::vector<Renderable*>& Renderable::Enabled() {
    static std::vector<Renderable*> enabled;
    return enabled;
}

Renderable::~Renderable() {
    auto& enabled = Enabled();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

void Renderable::OnEnable() {
    Enabled().push_back(this);
    OnBecameVisible();
}

void Renderable::OnDisable() {
    auto& enabled = Enabled();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
    OnBecameHidden();
}

void Renderable::SetSortingLayer(std::string_view name) {
    const int index = SortingLayers::IndexOf(name);
    m_sortingLayer = index >= 0 ? index : SortingLayers::kDefault;
    m_sortingLayerName = std::string(SortingLayers::NameOf(m_sortingLayer));
}

void Renderable::ReflectPlace(Reflector& r) {
    r.Field("sortingLayer", m_sortingLayerName);
    r.Field("orderInLayer", m_orderInLayer);
    if (r.IsReading()) SetSortingLayer(m_sortingLayerName);
}

}  // namespace gv
