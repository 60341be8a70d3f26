#pragma once
// "Leave the game?": yes quits the application, no (or going back) closes the question.

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "game/UI/Dialogs/Dialog.h"

class ExitDialog : public Dialog {
    GV_COMPONENT(ExitDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void OnExitClicked();
    void OnExitCancel();

private:
    gv::Ref<gv::Button> m_exitButton;
    gv::Ref<gv::Button> m_cancelButton;
};
