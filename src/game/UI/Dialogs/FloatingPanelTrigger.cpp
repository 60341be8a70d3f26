/*
 * Passes the zone's enter and exit events to the linked panel as Show and Hide; with no panel
 * linked, both do nothing.
 */
#include "game/UI/Dialogs/FloatingPanelTrigger.h"

#include "engine/Core/Reflector.h"
#include "game/UI/Dialogs/FloatingPanel.h"

void FloatingPanelTrigger::Reflect(gv::Reflector& r) { r.Field("floatingPanel", floatingPanel); }

void FloatingPanelTrigger::OnTriggerEnter2D(gv::Collider2D&) {
    if (FloatingPanel* panel = floatingPanel.Get()) panel->Show();
}

void FloatingPanelTrigger::OnTriggerExit2D(gv::Collider2D&) {
    if (FloatingPanel* panel = floatingPanel.Get()) panel->Hide();
}
