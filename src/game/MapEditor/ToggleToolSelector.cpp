/*
 * Makes a tool toggle set the editor core's tool. The toggle's change event and Start lead to
 * Apply, which runs the sibling rule for both on and off but reports m_tool for on alone.
 */
#include "game/MapEditor/ToggleToolSelector.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/Toggle.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/MapEditor/SelectorToggles.h"

void ToggleToolSelector::Reflect(gv::Reflector& r) {
    r.Field("m_tool", m_tool);
    r.Field("m_mapEditorCore", m_mapEditorCore);
}

void ToggleToolSelector::Awake() {
    m_toggle = gameObject().GetComponent<gv::Toggle>();
    if (gv::Toggle* toggle = m_toggle.Get()) {
        const gv::Ref<ToggleToolSelector> self(this);
        toggle->onValueChanged.push_back([self](bool on) {
            if (ToggleToolSelector* selector = self.Get()) selector->Apply(on);
        });
    }
}

void ToggleToolSelector::Start() {
    // Unlike a layer toggle, one that starts off needs no call: it has no panel to hide and no
    // tool to set.
    if (gv::Toggle* toggle = m_toggle.Get(); toggle && toggle->isOn()) Apply(true);
}

void ToggleToolSelector::Apply(bool on) {
    gv::Toggle* toggle = m_toggle.Get();
    if (!toggle) return;
    SelectorToggles::Follow<ToggleToolSelector>(*toggle, on);
    if (on) {
        if (MapEditorCore* core = m_mapEditorCore.Get()) core->SetTool(m_tool);
    }
}
