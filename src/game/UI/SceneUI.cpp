/*
 * Runs the level overlay's pause and help controls. Awake looks up both dialogs, wires the buttons
 * and starts a routine that shows or hides the help button by advertisement readiness. Button
 * clicks and the pause key end in the same handlers, and OnHelpActivated ends the routine for
 * good.
 */
#include "game/UI/SceneUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/NextFrame.h"
#include "engine/Core/Reflector.h"
#include "engine/Input/VirtualInput.h"
#include "engine/UI/UISystem.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/HelpDialog.h"
#include "game/UI/Dialogs/PauseDialog.h"

void SceneUI::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&SceneUI::OnHelpActivated>(Events::OnHelpActivated);
}

void SceneUI::Reflect(gv::Reflector& r) {
    r.Field("exitIcon", exitIcon);
    r.Field("helpButton", helpButton);
    r.Field("m_pauseButton", m_pauseButton);
}

void SceneUI::Awake() {
    Messenger::RegisterAll(*this);
    // Looked up once; with no dialog found, the click handlers do nothing.
    if (DialogSystem* system = DialogSystem::Instance()) {
        pauseDialog = system->GetDialog<PauseDialog>();
        helpDialog = system->GetDialog<HelpDialog>();
    }
    gv::Ref<SceneUI> self(this);
    if (gv::Button* pause = m_pauseButton.Get()) {
        pause->onClick.push_back([self] {
            if (SceneUI* ui = self.Get()) ui->OnPauseClicked();
        });
    }
    if (auto* help = helpButton ? helpButton->GetComponent<gv::Button>() : nullptr) {
        help->onClick.push_back([self] {
            if (SceneUI* ui = self.Get()) ui->OnHelpClicked();
        });
    }
    StartRoutine(CheckAdvertisement(), "advertisement");
}

gv::Routine SceneUI::CheckAdvertisement() {
    while (true) {
        // Waits before the first check, so the help button keeps its initial state until the next
        // frame.
        co_await gv::NextFrame();
        if (gv::GameObject* help = helpButton.Get()) {
            help->SetActive(Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded));
        }
    }
}

void SceneUI::Update() {
    // The pause key; while a dialog is open the keys are its own and it closes itself.
    const gv::UISystem* ui = gv::UISystem::Current();
    // Falls back to the shared input when there is no current UI system.
    const gv::VirtualInput& input = ui ? ui->input() : gv::VirtualInput::Shared();
    if (input.GetButtonDown(gv::VirtualInput::kPause)) OnPauseClicked();
}

void SceneUI::OnPauseClicked() {
    PauseDialog* pause = pauseDialog.Get();
    // The pause key can arrive while the dialog is already up, so it is shown only when inactive.
    if (pause && !pause->IsActive()) pause->Show();
}

void SceneUI::OnHelpClicked() {
    if (HelpDialog* help = helpDialog.Get(); help && !help->IsActive()) help->Show();
}

void SceneUI::OnHelpActivated() {
    // Must stop the polling, or its next pass could switch the help button on again. This ends all
    // routines of this component, so one added later would stop here too.
    StopAllRoutines();
    if (gv::GameObject* icon = exitIcon.Get()) icon->SetActive(true);
    if (gv::GameObject* help = helpButton.Get()) help->SetActive(false);
}
