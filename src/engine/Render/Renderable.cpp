/*
 * Keeps the shared list of enabled drawables that ForEachEnabled walks; each drawable remembers
 * its slot, so leaving the list needs no search by the caller.
 */
#include "engine/Render/Renderable.h"

#include <algorithm>

#include "engine/Core/Reflector.h"

namespace gv {

SlotList<Renderable>& Renderable::Enabled() {
    static SlotList<Renderable> enabled;
    return enabled;
}

int& Renderable::Walking() {
    static int walking = 0;
    return walking;
}

Renderable::~Renderable() { Enabled().Remove(m_enabledSlot); }

void Renderable::OnEnable() {
    // A walk goes by slot index, so a drawable enabled from inside a Draw must not make the others
    // change slots.
    if (Walking() == 0) Enabled().CompactIfSparse();
    Enabled().Add(this, m_enabledSlot);
    OnBecameVisible();
}

void Renderable::OnDisable() {
    Enabled().Remove(m_enabledSlot);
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
