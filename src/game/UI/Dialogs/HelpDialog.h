#pragma once
// The level's help offer: watch a rewarded advertisement and the way to the exit is shown for the
// rest of the level. While it is open the game is paused. Going back declines. The sound effects
// come back once the advertisement is over (or at once when none could be shown).

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "game/Services/Ads/IAdsHandler.h"
#include "game/UI/Dialogs/Dialog.h"

class HelpDialog : public Dialog, public Ads::IAdsHandler {
    GV_COMPONENT(HelpDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;

    void OnOkClicked();
    void OnCancelClicked();

    void OnAdOpened() override {}
    void OnAdClosed() override { ResumeSounds(); }
    void OnUserEarnedReward() override;
    void OnAdFailedToShow() override { ResumeSounds(); }

protected:
    void OnBack(gv::NavigationCommand command) override;

private:
    static void ResumeSounds();

    gv::Ref<gv::Button> m_okButton;
    gv::Ref<gv::Button> m_cancelButton;
};
