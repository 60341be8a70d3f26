/*
 * Connects the main menu's buttons to dialogs and to the start of the current level, and keeps the
 * level caption and the play button's tint up to date. Awake subscribes to messages and language
 * changes and wires the buttons; Start and each OnUIUpdated message then refresh the tint and the
 * caption from the progress data. Clicks that open a dialog end in Open, which remembers the
 * dialog in m_lastDialog so that the next one can replace it. Play bypasses Open and goes to
 * LevelStart.
 */
#include "game/UI/UIMenuMain.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/FocusScope.h"
#include "game/GVData/Context.h"
#include "game/Helpers/LevelStart.h"
#include "game/Localization/LocalizationManager.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/ExitDialog.h"
#include "game/UI/Dialogs/GeneratorDialog.h"
#include "game/UI/Dialogs/InfoDialog.h"
#include "game/UI/Dialogs/LevelsDialog.h"
#include "game/UI/Dialogs/SettingsDialog.h"

namespace {

// The menu's buttons for dialogs that other parts of the game provide. Each button stays hidden
// until the dialog system holds a dialog of that name; to add one, put the dialog's template among
// the dialog system's dialogs under this object name: the button (already in the Menu scene) then
// shows and opens it.
constexpr const char* kCharacterDialog = "CharacterDialog";
constexpr const char* kRelicsDialog = "RelicsDialog";
constexpr const char* kMapEditorDialog = "MapEditorDialog";
constexpr const char* kShopDialog = "ShopDialog";
constexpr const char* kCloudDialog = "CloudDialog";

// Null when there is no dialog system, so callers test the result before using it.
DialogSystem* Dialogs() { return DialogSystem::Instance(); }

}  // namespace

// Ties the message to its handler; a new message needs a line here as well as its method.
void UIMenuMain::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&UIMenuMain::OnUIUpdated>(Events::OnUIUpdated);
}

// The strings are the names under which the scene holds these values, so a renamed member must
// keep its string or the scene must change with it.
void UIMenuMain::Reflect(gv::Reflector& r) {
    r.Field("m_currentLevelText", m_currentLevelText);
    r.Field("m_playImage", m_playImage);
    r.Field("m_sprintColor", m_sprintColor);
    r.Field("m_coreColor", m_coreColor);
    r.Field("m_currentLevelTextKey", m_currentLevelTextKey);
    r.Field("m_playButton", m_playButton);
    r.Field("m_levelsButton", m_levelsButton);
    r.Field("m_generatorButton", m_generatorButton);
    r.Field("m_settingsButton", m_settingsButton);
    r.Field("m_skinsButton", m_skinsButton);
    r.Field("m_relicsButton", m_relicsButton);
    r.Field("m_mapEditorButton", m_mapEditorButton);
    r.Field("m_aboutButton", m_aboutButton);
    r.Field("m_exitButton", m_exitButton);
    r.Field("m_shopButton", m_shopButton);
    r.Field("m_cloudButton", m_cloudButton);
}

void UIMenuMain::Awake() {
    Messenger::RegisterAll(*this);
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        gv::Ref<UIMenuMain> self(this);
        // The id is kept for OnDestroy. The callback goes through a Ref rather than a bare this,
        // so it does nothing once the menu is gone.
        m_localizationSubscription = manager->LocalizationChanged().Subscribe([self] {
            if (UIMenuMain* menu = self.Get()) menu->Localize();
        });
    }
    Localize();
    WireButtons();
    // The focus scope is optional: without one on this object the menu works, but going back does
    // nothing here.
    if (auto* scope = gameObject().GetComponent<gv::FocusScope>()) {
        gv::Ref<UIMenuMain> self(this);
        scope->onBack.push_back([self](gv::NavigationCommand) {
            if (UIMenuMain* menu = self.Get()) menu->OnExitClicked();
        });
    }
}

// Gives each button its handler and then hides those whose dialog is not there. It appends to
// onClick, so it must run once per menu: a second run would make each click call its handler
// twice.
void UIMenuMain::WireButtons() {
    gv::Ref<UIMenuMain> self(this);
    auto wire = [self](gv::Button* button, void (UIMenuMain::*handler)()) {
        // A button that the scene leaves unset is skipped, so a menu may lack some of them.
        if (!button) return;
        // The handler is a member pointer, called on the menu found through the Ref at the time of
        // the click.
        button->onClick.push_back([self, handler] {
            if (UIMenuMain* menu = self.Get()) (menu->*handler)();
        });
    };
    wire(m_playButton.Get(), &UIMenuMain::OnPlayClicked);
    wire(m_levelsButton.Get(), &UIMenuMain::OnLevelsClicked);
    wire(m_generatorButton.Get(), &UIMenuMain::OnGeneratorClicked);
    wire(m_settingsButton.Get(), &UIMenuMain::OnSettingsClicked);
    wire(m_skinsButton.Get(), &UIMenuMain::OnSkinsClicked);
    wire(m_relicsButton.Get(), &UIMenuMain::OnRelicsClicked);
    wire(m_mapEditorButton.Get(), &UIMenuMain::OnMapEditorClicked);
    wire(m_aboutButton.Get(), &UIMenuMain::OnAboutClicked);
    wire(m_exitButton.Get(), &UIMenuMain::OnExitClicked);
    wire(m_shopButton.Get(), &UIMenuMain::OnShopClicked);
    wire(m_cloudButton.Get(), &UIMenuMain::OnCloudClicked);
    // Never a button that opens nothing.
    const DialogSystem* dialogs = Dialogs();
    // Only the five buttons whose dialogs are looked up by name are checked; the others stay as
    // the scene has them. With no dialog system all five are hidden. The choice is made once,
    // during Awake, so the dialog system must hold its dialogs by then.
    for (auto [button, name] : {std::pair{m_skinsButton.Get(), kCharacterDialog}, std::pair{m_relicsButton.Get(), kRelicsDialog},
                                std::pair{m_mapEditorButton.Get(), kMapEditorDialog}, std::pair{m_shopButton.Get(), kShopDialog},
                                std::pair{m_cloudButton.Get(), kCloudDialog}}) {
        if (button) button->gameObject().SetActive(dialogs && dialogs->GetDialog(name));
    }
}

void UIMenuMain::Start() {
    TintPlayButton();
    // Repeated from Awake, where Localize leaves the caption alone if the manager or the context
    // does not exist yet.
    Localize();
}

void UIMenuMain::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        manager->LocalizationChanged().Unsubscribe(m_localizationSubscription);
    }
}

void UIMenuMain::OnUIUpdated() {
    TintPlayButton();
    Localize();
}

void UIMenuMain::TintPlayButton() {
    gv::Image* image = m_playImage.Get();
    if (!image) return;
    // Any type other than Core takes the sprint colour.
    const gv::Color tint = Context::Data().CurrentLevelType() == GVData::LevelType::Core ? m_coreColor : m_sprintColor;
    // The play button tints its own picture by its state: the set's colour becomes the button's.
    if (auto* button = image->gameObject().GetComponent<gv::Button>()) {
        button->SetTintColors(tint);
    } else {
        image->color = tint;
    }
}

// Fills the caption from the current level of the current set. If the text, the manager or the
// context is missing, the old caption stays. It runs on a language change as well as on a progress
// change, since both the pattern and the number can differ.
void UIMenuMain::Localize() {
    gv::Text* text = m_currentLevelText.Get();
    LocalizationManager* manager = LocalizationManager::Instance();
    Context* context = Context::Instance();
    if (!text || !manager || !context) return;
    const GVData::GData& data = context->Progress();
    const GVData::LevelType type = data.CurrentLevelType();
    // The level's place in its set, counted from 1, as the level list numbers its tiles.
    text->text = LocalizationManager::Format(manager->GetTextByKey(m_currentLevelTextKey),
                                             context->GetLevelIndex(type, data.CurrentLevelId(type)));
}

// Closes the last dialog before showing the new one, and remembers the new one in between. A null
// dialog still closes the last one and leaves none remembered. Nothing here clears m_lastDialog
// when a dialog closes by itself, so Hide can reach one that is already closed, and opening the
// same dialog again hides it and then shows it.
void UIMenuMain::Open(Dialog* dialog) {
    if (Dialog* last = m_lastDialog.Get()) last->Hide();
    m_lastDialog = dialog;
    if (dialog) dialog->Show();
}

// A name the system does not hold gives null, which Open takes as closing the last dialog. With no
// dialog system at all, nothing changes.
void UIMenuMain::OpenNamed(const char* dialogName) {
    if (const DialogSystem* dialogs = Dialogs()) Open(dialogs->GetDialog(dialogName));
}

void UIMenuMain::OnPlayClicked() {
    // The dialog is hidden at once, unlike in Open, and before the level is looked up, so it goes
    // away even if no level starts.
    if (Dialog* last = m_lastDialog.Get()) last->HideImmediately();
    Context* context = Context::Instance();
    if (!context) return;
    const GVData::GData& data = context->Progress();
    const GVData::LevelType type = data.CurrentLevelType();
    // The level is found by its set and its id together; if the set has no such level, the click
    // ends here.
    if (const GVData::LevelItemData* level = context->FindLevelViewDataById(type, data.CurrentLevelId(type))) {
        LevelStart::PlayHandMadeLevel(*level);
    }
}

void UIMenuMain::OnLevelsClicked() {
    if (const DialogSystem* dialogs = Dialogs()) Open(dialogs->GetDialog<LevelsDialog>());
}
// Dialogs with a class of their own are looked up by type, so unlike the named ones they need no
// object name here.
void UIMenuMain::OnGeneratorClicked() {
    if (const DialogSystem* dialogs = Dialogs()) Open(dialogs->GetDialog<GeneratorDialog>());
}
void UIMenuMain::OnSettingsClicked() {
    if (const DialogSystem* dialogs = Dialogs()) Open(dialogs->GetDialog<SettingsDialog>());
}
void UIMenuMain::OnSkinsClicked() { OpenNamed(kCharacterDialog); }
void UIMenuMain::OnRelicsClicked() { OpenNamed(kRelicsDialog); }
void UIMenuMain::OnMapEditorClicked() { OpenNamed(kMapEditorDialog); }
void UIMenuMain::OnShopClicked() { OpenNamed(kShopDialog); }
void UIMenuMain::OnCloudClicked() { OpenNamed(kCloudDialog); }
void UIMenuMain::OnAboutClicked() {
    if (const DialogSystem* dialogs = Dialogs()) Open(dialogs->GetDialog<InfoDialog>());
}
// Reached from the exit button and from the focus scope's back command alike; it only opens the
// question and does not quit.
void UIMenuMain::OnExitClicked() {
    if (const DialogSystem* dialogs = Dialogs()) Open(dialogs->GetDialog<ExitDialog>());
}
