/*
 * Freezes game time and the sound effects when the pause menu is enabled, and leads on to
 * resuming, the settings, the way home or skipping the level. Resuming restores both time and
 * sounds. Skipping shows a rewarded advertisement, and the level ends from there only when
 * OnUserEarnedReward is called. The skip button's state is set by a routine that starts when the
 * dialog is shown.
 */
#include "game/UI/Dialogs/PauseDialog.h"

#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Core/WaitForSeconds.h"
#include "game/Audio/AudioManager.h"
#include "game/Helpers/Scenes.h"
#include "game/Mail/Mail.h"
#include "game/Messenger/Messenger.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/SettingsDialog.h"

namespace {

void SetSoundsPaused(bool paused) {
    auto* audio = Tarn::Audio::AudioManager::Instance();
    if (!audio) return;
    if (paused) {
        audio->PauseAll(Tarn::Audio::AudioType::Sound);
    } else {
        audio->ResumeAll(Tarn::Audio::AudioType::Sound);
    }
}

// Does nothing for an unassigned button. The listener looks its owner up at each click, so it
// calls nothing once the Ref yields null.
template <class Owner>
void Wire(gv::Button* button, Owner* owner, void (Owner::*handler)()) {
    if (!button) return;
    gv::Ref<Owner> self(owner);
    button->onClick.push_back([self, handler] {
        if (Owner* target = self.Get()) (target->*handler)();
    });
}

}  // namespace

void PauseDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_skipButton", m_skipButton);
    r.Field("m_resumeButton", m_resumeButton);
    r.Field("m_settingsButton", m_settingsButton);
    r.Field("m_homeButton", m_homeButton);
}

void PauseDialog::Awake() {
    Dialog::Awake();
    // Looked up once; if no dialog system exists at this point, the settings button does nothing.
    if (DialogSystem* system = DialogSystem::Instance()) settingsDialog = system->GetDialog<SettingsDialog>();
    Wire(m_resumeButton.Get(), this, &PauseDialog::OnResumeClicked);
    Wire(m_settingsButton.Get(), this, &PauseDialog::OnSettingsClicked);
    Wire(m_skipButton.Get(), this, &PauseDialog::OnSkipClicked);
    Wire(m_homeButton.Get(), this, &PauseDialog::OnHomeClicked);
    OnShow.Subscribe(*this, [this] { StartRoutine(CheckSkip(), "skip"); });
    // CheckSkip has no end of its own, so it has to be stopped from here.
    OnHided.Subscribe(*this, [this] { StopAllRoutines(); });
}

void PauseDialog::OnEnable() {
    gv::Time::SetTimeScale(0.0f);
    SetSoundsPaused(true);
}

gv::Routine PauseDialog::CheckSkip() {
    while (true) {
        // Checked before the first wait, so the button is set as soon as the routine first runs.
        if (gv::Button* skip = m_skipButton.Get()) skip->interactable = Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded);
        // Game time stands still while the dialog is open: the state is in effect the one at opening.
        co_await gv::WaitForSeconds(kSkipCheckSeconds);
    }
}

void PauseDialog::OnResumeClicked() {
    gv::Time::SetTimeScale(1.0f);
    Hide();
    SetSoundsPaused(false);
}

void PauseDialog::OnSettingsClicked() {
    if (SettingsDialog* settings = settingsDialog.Get()) settings->Show();
}

void PauseDialog::OnHomeClicked() {
    gv::Time::SetTimeScale(1.0f);
    // A map under test ends through the level message, which leaves the next step to its
    // listeners; elsewhere the menu is loaded directly.
    if (Scenes::CurrentScene() == Scenes::MapTest) {
        Messenger::Invoke(Events::OnLevelEnded);
    } else {
        Scenes::LoadScene(Scenes::Menu);
    }
}

void PauseDialog::OnSkipClicked() {
    HideImmediately();
    Ads::AdvertisementController::Show(Ads::AdvertisementType::Rewarded, this);
}

void PauseDialog::OnUserEarnedReward() {
    // Filed before the level is ended, so the mark is already there for whatever the message sets
    // off.
    Mail::AddPackage(Scenes::PostLevel, "IsSkipped", Boxed(true));
    Messenger::Invoke(Events::OnLevelEnded);
}

// Going back counts as resuming, which also restores time and sounds.
void PauseDialog::OnBack(gv::NavigationCommand) { OnResumeClicked(); }
