#pragma once
// About the game: who made it, and two links to the makers' other games, opened in the system's
// browser.

#include <string>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "game/UI/Dialogs/Dialog.h"

class InfoDialog : public Dialog {
    GV_COMPONENT(InfoDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void OnSequelClicked();
    void OnOtherGameClicked();

private:
    std::string m_sequelLink;
    std::string m_otherGameLink;
    gv::Ref<gv::Button> m_sequelButton;
    gv::Ref<gv::Button> m_otherGameButton;
    gv::Ref<gv::Button> m_closeButton;
};
