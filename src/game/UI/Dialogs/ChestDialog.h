#pragma once
// What a chest in a level holds: shown when the character opens a chest, it stops the level's time
// and its sounds (the music plays on) until the player resumes. A chest opened for the first time
// gives its coins, saved at once with the chest's record; a chest already emptied on an earlier
// visit says so and gives nothing.

#include <cstdint>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/UI/Dialogs/Dialog.h"

class ChestDialog : public Dialog {
    GV_COMPONENT(ChestDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;

    // Shows the dialog for a chest just opened (`firstOpening`: not opened on any earlier visit).
    // Answers false when the game has no chest dialog.
    static bool ShowForChest(bool firstOpening);
    void ShowContent(bool firstOpening);

    void OnResumeClicked();
    int32_t rewardCoins() const { return m_rewardCoins; }

protected:
    void OnBack(gv::NavigationCommand command) override;

private:
    void ShowReward(bool coins, bool emptied);

    gv::Ref<gv::Text> m_rewardText;
    gv::Ref<gv::GameObject> m_reward;  // the coins shown for a first opening
    gv::Ref<gv::Text> m_emptyText;
    gv::Ref<gv::Button> m_resumeButton;
    int32_t m_rewardCoins = 100;
    bool m_contentShown = false;  // this opening shows a chest's content
};
