/*
 * Opens one of two links, both set through reflected fields, when its button is clicked, and hides
 * the dialog from a third button. A link that cannot be opened leaves a warning in the log and the
 * dialog as it is.
 */
#include "game/UI/Dialogs/InfoDialog.h"

#include "engine/Core/Reflector.h"
#include "engine/Platform/Browser.h"
#include "game/Common/GVDebug.h"

void InfoDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_sequelLink", m_sequelLink);
    r.Field("m_otherGameLink", m_otherGameLink);
    r.Field("m_sequelButton", m_sequelButton);
    r.Field("m_otherGameButton", m_otherGameButton);
    r.Field("m_closeButton", m_closeButton);
}

void InfoDialog::Awake() {
    Dialog::Awake();
    gv::Ref<InfoDialog> self(this);
    // Skips a button that is not assigned. The listener copies both the Ref and the handler,
    // because it runs after Awake has returned.
    auto wire = [self](gv::Button* button, void (InfoDialog::*handler)()) {
        if (!button) return;
        button->onClick.push_back([self, handler] {
            if (InfoDialog* dialog = self.Get()) (dialog->*handler)();
        });
    };
    wire(m_sequelButton.Get(), &InfoDialog::OnSequelClicked);
    wire(m_otherGameButton.Get(), &InfoDialog::OnOtherGameClicked);
    wire(m_closeButton.Get(), &InfoDialog::Hide);
}

void InfoDialog::OnSequelClicked() {
    if (!gv::Browser::OpenUrl(m_sequelLink)) GVDebug::LogWarning(*this, "cannot open " + m_sequelLink);
}

void InfoDialog::OnOtherGameClicked() {
    if (!gv::Browser::OpenUrl(m_otherGameLink)) GVDebug::LogWarning(*this, "cannot open " + m_otherGameLink);
}
