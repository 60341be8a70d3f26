#pragma once
// The game's question box: a title, a message and a chosen set of buttons (Ok, Cancel, Close, Yes,
// No). The player's answer goes once to the callback given with the question, then the box closes;
// a second press while it shrinks delivers nothing. Going back (Esc, Back, B) answers with the
// box's "no" button: No, else Cancel, else Close, else Ok.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/UI/Dialogs/Dialog.h"
#include "game/UI/Dialogs/DialogAction.h"

class PopupDialog : public Dialog {
    GV_COMPONENT(PopupDialog)
public:
    using ResultCallback = std::function<void(DialogAction)>;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void Show(const std::string& title, const std::string& context, DialogAction buttons, ResultCallback callback);
    void ShowLocalized(std::string_view titleKey, std::string_view contextKey, DialogAction buttons,
                       ResultCallback callback);

    void OnOkClicked() { InvokeResult(DialogAction::Ok); }
    void OnCancelClicked() { InvokeResult(DialogAction::Cancel); }
    void OnCloseClicked() { InvokeResult(DialogAction::Close); }
    void OnYesClicked() { InvokeResult(DialogAction::Yes); }
    void OnNoClicked() { InvokeResult(DialogAction::No); }

    // What the box shows now (tests and the first-start question read it).
    DialogAction shownButtons() const { return m_shownButtons; }

protected:
    void OnBack(gv::NavigationCommand command) override;

private:
    void InvokeResult(DialogAction action);
    gv::Button* ButtonFor(DialogAction action) const;
    void ArrangeButtons() const;

    gv::Ref<gv::Text> m_titleText;
    gv::Ref<gv::Text> m_context;
    gv::Ref<gv::Button> m_okButton;
    gv::Ref<gv::Button> m_cancelButton;
    gv::Ref<gv::Button> m_closeButton;
    gv::Ref<gv::Button> m_yesButton;
    gv::Ref<gv::Button> m_noButton;
    ResultCallback m_resultCallback;
    DialogAction m_shownButtons = DialogAction::None;
};
