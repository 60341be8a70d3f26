#pragma once
// The pause dialog of a level: while it is open the game's time stands still and the sound effects
// are paused (music goes on). Resume, settings, home (to the menu, or the end of a test play) and
// skipping the level for a rewarded advertisement. Going back (Esc, Back, B, Start) resumes.

#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "game/Services/Ads/IAdsHandler.h"
#include "game/UI/Dialogs/Dialog.h"

class SettingsDialog;

class PauseDialog : public Dialog, public Ads::IAdsHandler {
    GV_COMPONENT(PauseDialog)
public:
    // Game seconds between checks of whether a rewarded advertisement is ready.
    static constexpr float kSkipCheckSeconds = 1.0f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;

    void OnResumeClicked();
    void OnSettingsClicked();
    void OnSkipClicked();
    void OnHomeClicked();

    void OnAdOpened() override {}
    void OnAdClosed() override {}
    void OnUserEarnedReward() override;
    void OnAdFailedToShow() override {}

protected:
    void OnBack(gv::NavigationCommand command) override;

private:
    gv::Routine CheckSkip();

    gv::Ref<gv::Button> m_skipButton;
    gv::Ref<gv::Button> m_resumeButton;
    gv::Ref<gv::Button> m_settingsButton;
    gv::Ref<gv::Button> m_homeButton;
    gv::Ref<SettingsDialog> settingsDialog;
};
