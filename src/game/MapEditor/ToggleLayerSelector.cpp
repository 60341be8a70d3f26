/*
 * Makes a layer toggle choose the painted layer and show its items panel. The toggle's change
 * event and Start both lead to Apply, which settles the siblings first, then the panel, and for a
 * toggle turned on passes the layer's name and its chosen item to the editor core.
 */
#include "game/MapEditor/ToggleLayerSelector.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/Toggle.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/MapEditor/SelectorToggles.h"
#include "game/MapEditor/ToggleItemSelector.h"

void ToggleLayerSelector::Reflect(gv::Reflector& r) {
    r.Field("m_layerName", m_layerName);
    r.Field("m_mapEditorCore", m_mapEditorCore);
    r.Field("m_itemsPanel", m_itemsPanel);
}

void ToggleLayerSelector::Awake() {
    m_toggle = gameObject().GetComponent<gv::Toggle>();
    if (gv::Toggle* toggle = m_toggle.Get()) {
        const gv::Ref<ToggleLayerSelector> self(this);
        toggle->onValueChanged.push_back([self](bool on) {
            if (ToggleLayerSelector* selector = self.Get()) selector->Apply(on);
        });
    }
}

void ToggleLayerSelector::Start() {
    // Off toggles are applied too, so their panels start hidden.
    if (gv::Toggle* toggle = m_toggle.Get()) Apply(toggle->isOn());
}

void ToggleLayerSelector::Apply(bool on) {
    gv::Toggle* toggle = m_toggle.Get();
    if (toggle) SelectorToggles::Follow<ToggleLayerSelector>(*toggle, on);
    // Read again after Follow, which may have turned a clicked-off toggle back on: then on is
    // false but isOn true, so the panel stays and the core is not told again.
    const bool isOn = toggle && toggle->isOn();
    if (gv::GameObject* panel = m_itemsPanel.Get()) panel->SetActive(isOn);
    if (!isOn || !on) return;
    if (MapEditorCore* core = m_mapEditorCore.Get()) core->SetCurrentLayer(m_layerName);
    // The layer's chosen item is painted from now on, whichever panel woke last.
    if (gv::GameObject* panel = m_itemsPanel.Get()) {
        std::vector<ToggleItemSelector*> items;
        panel->GetComponentsInChildren<ToggleItemSelector>(items);
        for (ToggleItemSelector* item : items) item->Choose();
    }
}
