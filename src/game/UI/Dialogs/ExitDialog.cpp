/*
 * Ties the two buttons of the exit question to their handlers: one asks the application to quit,
 * the other only hides the dialog.
 */
#include "game/UI/Dialogs/ExitDialog.h"

#include "engine/Core/Reflector.h"
#include "engine/Platform/Application.h"

void ExitDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_exitButton", m_exitButton);
    r.Field("m_cancelButton", m_cancelButton);
}

void ExitDialog::Awake() {
    Dialog::Awake();
    // The listeners look the dialog up through this Ref at each click and skip the call when it
    // yields null.
    gv::Ref<ExitDialog> self(this);
    if (gv::Button* exit = m_exitButton.Get()) {
        exit->onClick.push_back([self] {
            if (ExitDialog* dialog = self.Get()) dialog->OnExitClicked();
        });
    }
    if (gv::Button* cancel = m_cancelButton.Get()) {
        cancel->onClick.push_back([self] {
            if (ExitDialog* dialog = self.Get()) dialog->OnExitCancel();
        });
    }
}

void ExitDialog::OnExitClicked() { gv::Application::RequestQuit(); }

void ExitDialog::OnExitCancel() { Hide(); }
