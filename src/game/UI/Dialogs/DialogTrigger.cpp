/*
 * Opens a dialog when a collider enters the trigger and closes it when one leaves, skipping a
 * dialog already in the wanted state.
 */
#include "game/UI/Dialogs/DialogTrigger.h"

#include "engine/Core/Reflector.h"
#include "game/UI/Dialogs/DialogSystem.h"

void DialogTrigger::Reflect(gv::Reflector& r) { r.Field("dialogName", dialogName); }

void DialogTrigger::Start() {
    DialogSystem* system = DialogSystem::Instance();
    // Looked up once; with no match the reference stays empty and both handlers do nothing.
    m_dialog = system ? system->GetDialog(dialogName) : nullptr;
}

void DialogTrigger::OnTriggerEnter2D(gv::Collider2D&) {
    if (Dialog* target = m_dialog.Get(); target && !target->IsActive()) target->Show();
}

void DialogTrigger::OnTriggerExit2D(gv::Collider2D&) {
    if (Dialog* target = m_dialog.Get(); target && target->IsActive()) target->Hide();
}
