#pragma once
// The panel of the results screen that announces the finished level. It is the screen's only way
// on, so going back (Esc, Back, B) does not close it: it takes the way home instead.

#include <functional>

#include "game/UI/Dialogs/Dialog.h"

class CompletedDialog : public Dialog {
    GV_COMPONENT(CompletedDialog)
public:
    std::function<void()> onBack;

protected:
    void OnBack(gv::NavigationCommand) override {
        if (onBack) onBack();
    }
};
