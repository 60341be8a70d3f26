#pragma once
// The menu scene's start-up: it says the menu was loaded, makes sure the progress is there, and on
// its first frame asks the first-start question once per progress: "Show blood effects?" Yes turns
// blood on, any other answer off; either way the progress is marked as begun and saved.

#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/UI/Dialogs/DialogAction.h"

class PopupDialog;

class MenuManager : public gv::Component {
    GV_COMPONENT(MenuManager)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void TryFirstStart();
    void ResultCallback(DialogAction action);

    // A display name for the store that installed the game, by the installer's package name.
    static std::string GetStoreName(std::string_view installerPackage);
    static std::string GetStoreName();

private:
    std::string m_titleKey;
    std::string m_contextKey;
    gv::Ref<PopupDialog> m_popupDialog;
};
