/*
 * Stops game time and pauses the sound effects when enabled, then restores them according to the
 * answer. Cancelling restores both at once. Accepting restores time, but leaves the sounds to the
 * advertisement's closed or failed callback when one is ready, and the earned reward is announced
 * through Messenger.
 */
#include "game/UI/Dialogs/HelpDialog.h"

#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "game/Audio/AudioManager.h"
#include "game/Messenger/Messenger.h"
#include "game/Services/Ads/AdvertisementController.h"

void HelpDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_okButton", m_okButton);
    r.Field("m_cancelButton", m_cancelButton);
}

void HelpDialog::Awake() {
    Dialog::Awake();
    gv::Ref<HelpDialog> self(this);
    if (gv::Button* ok = m_okButton.Get()) {
        ok->onClick.push_back([self] {
            if (HelpDialog* dialog = self.Get()) dialog->OnOkClicked();
        });
    }
    if (gv::Button* cancel = m_cancelButton.Get()) {
        cancel->onClick.push_back([self] {
            if (HelpDialog* dialog = self.Get()) dialog->OnCancelClicked();
        });
    }
}

void HelpDialog::OnEnable() {
    // Both click handlers set the scale back to 1; another way of closing the dialog would have to
    // do so too.
    gv::Time::SetTimeScale(0.0f);
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->PauseAll(Tarn::Audio::AudioType::Sound);
}

void HelpDialog::ResumeSounds() {
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->ResumeAll(Tarn::Audio::AudioType::Sound);
}

void HelpDialog::OnCancelClicked() {
    gv::Time::SetTimeScale(1.0f);
    Hide();
    ResumeSounds();
}

void HelpDialog::OnOkClicked() {
    gv::Time::SetTimeScale(1.0f);
    Hide();
    if (Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded)) {
        // The effects stay quiet while the advertisement plays and come back when it closes.
        Ads::AdvertisementController::Show(Ads::AdvertisementType::Rewarded, this);
    } else {
        // Nothing is shown on this path, so no callback would bring the sounds back.
        ResumeSounds();
    }
}

void HelpDialog::OnUserEarnedReward() { Messenger::Invoke(Events::OnHelpActivated); }

// Goes through the cancel handler so that time and sounds are restored as well.
void HelpDialog::OnBack(gv::NavigationCommand) { OnCancelClicked(); }
