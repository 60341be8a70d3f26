#pragma once
// The main menu: the current level of the selected set, a play button tinted by that set (Sprint
// cyan, Core red), and the buttons that open the menu's dialogs, one at a time: opening one closes
// the one opened before. Going back (Esc, Back, B) asks whether to leave the game.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/Messenger/Messenger.h"

class Dialog;

class UIMenuMain : public gv::Component {
    GV_COMPONENT(UIMenuMain)
    MESSENGER_LISTENER(UIMenuMain)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnUIUpdated();
    void Localize();

    void OnPlayClicked();
    void OnLevelsClicked();
    void OnGeneratorClicked();
    void OnSettingsClicked();
    void OnSkinsClicked();
    void OnRelicsClicked();
    void OnMapEditorClicked();
    void OnAboutClicked();
    void OnExitClicked();
    void OnShopClicked();
    void OnCloudClicked();

    Dialog* lastDialog() const { return m_lastDialog.Get(); }

private:
    void Open(Dialog* dialog);
    void OpenNamed(const char* dialogName);
    void TintPlayButton();
    void WireButtons();

    gv::Ref<gv::Text> m_currentLevelText;
    gv::Ref<gv::Image> m_playImage;
    gv::Color m_sprintColor{0.0f, 1.0f, 1.0f, 1.0f};
    gv::Color m_coreColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::string m_currentLevelTextKey;

    gv::Ref<gv::Button> m_playButton;
    gv::Ref<gv::Button> m_levelsButton;
    gv::Ref<gv::Button> m_generatorButton;
    gv::Ref<gv::Button> m_settingsButton;
    gv::Ref<gv::Button> m_skinsButton;
    gv::Ref<gv::Button> m_relicsButton;
    gv::Ref<gv::Button> m_mapEditorButton;
    gv::Ref<gv::Button> m_aboutButton;
    gv::Ref<gv::Button> m_exitButton;
    gv::Ref<gv::Button> m_shopButton;
    gv::Ref<gv::Button> m_cloudButton;

    gv::Ref<Dialog> m_lastDialog;
    int m_localizationSubscription = 0;
};
