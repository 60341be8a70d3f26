/*
 * Shows what a chest holds while the level stands still. ShowForChest finds the dialog, then
 * ShowContent adds any coins due, fills the panel and raises m_contentShown before Show, because
 * the OnShow callback reads and clears that flag to tell a chest's opening from a plain one. Being
 * enabled stops time and sounds; resuming, by the button or by going back, starts both again.
 */
#include "game/UI/Dialogs/ChestDialog.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "game/Audio/AudioManager.h"
#include "game/GVData/Context.h"
#include "game/UI/ButtonWiring.h"
#include "game/UI/Dialogs/DialogSystem.h"

void ChestDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_rewardText", m_rewardText);
    r.Field("m_reward", m_reward);
    r.Field("m_emptyText", m_emptyText);
    r.Field("m_resumeButton", m_resumeButton);
    r.Field("m_rewardCoins", m_rewardCoins);
}

void ChestDialog::Awake() {
    Dialog::Awake();
    WireButton(m_resumeButton.Get(), *this, &ChestDialog::OnResumeClicked);
    // Shown without a chest's content (by name, from a trigger): the chest alone, nothing given.
    OnShow.Subscribe(*this, [this] {
        // With the flag set, ShowContent has already filled the panel; filling it again here would
        // hide the reward or the emptied text.
        if (!m_contentShown) ShowReward(false, false);
        m_contentShown = false;
    });
}

void ChestDialog::OnEnable() {
    gv::Time::SetTimeScale(0.0f);
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->PauseAll(Tarn::Audio::AudioType::Sound);
}

bool ChestDialog::ShowForChest(bool firstOpening) {
    DialogSystem* dialogs = DialogSystem::Instance();
    ChestDialog* dialog = dialogs ? dialogs->GetDialog<ChestDialog>() : nullptr;
    // Leaves before ShowContent, so without a dialog no coins are given either.
    if (!dialog) return false;
    dialog->ShowContent(firstOpening);
    return true;
}

void ChestDialog::ShowContent(bool firstOpening) {
    if (firstOpening && m_rewardCoins > 0) {
        if (Context* context = Context::Instance()) {
            context->Progress().AddCoins(m_rewardCoins);
            context->Save();
        }
    }
    // A first opening with a reward of 0 shows neither the coins nor the emptied text.
    ShowReward(firstOpening && m_rewardCoins > 0, !firstOpening);
    m_contentShown = true;
    Show();
}

void ChestDialog::ShowReward(bool coins, bool emptied) {
    if (gv::GameObject* reward = m_reward.Get()) reward->SetActive(coins);
    if (gv::Text* text = m_rewardText.Get()) text->text = "+" + std::to_string(m_rewardCoins);
    if (gv::Text* empty = m_emptyText.Get()) empty->gameObject().SetActive(emptied);
}

void ChestDialog::OnResumeClicked() {
    gv::Time::SetTimeScale(1.0f);
    Hide();
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->ResumeAll(Tarn::Audio::AudioType::Sound);
}

// Going back is resuming: the level must not stay stopped behind a closed dialog.
void ChestDialog::OnBack(gv::NavigationCommand) { OnResumeClicked(); }
