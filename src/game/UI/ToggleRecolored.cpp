/*
 * Copies a toggle's state onto the colour of the graphic on the same object: Awake finds the
 * toggle and listens for its changes, and Start paints the state it already has, which no change
 * has reported.
 */
#include "game/UI/ToggleRecolored.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/Graphic.h"

void ToggleRecolored::Reflect(gv::Reflector& r) {
    r.Field("m_onColor", m_onColor);
    r.Field("m_offColor", m_offColor);
}

void ToggleRecolored::Awake() {
    m_toggle = gameObject().GetComponent<gv::Toggle>();
    if (gv::Toggle* toggle = m_toggle.Get()) {
        gv::Ref<ToggleRecolored> self(this);
        toggle->onValueChanged.push_back([self](bool on) {
            if (ToggleRecolored* recolored = self.Get()) recolored->Recolor(on);
        });
    }
}

void ToggleRecolored::Start() {
    if (gv::Toggle* toggle = m_toggle.Get()) Recolor(toggle->isOn());
}

void ToggleRecolored::Recolor(bool on) {
    // An object without a graphic is left as it is.
    if (auto* graphic = gameObject().GetComponent<gv::Graphic>()) graphic->color = on ? m_onColor : m_offColor;
}
