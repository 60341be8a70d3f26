#pragma once
// The results screen after a level ("PostLevel"): the character rides a lift into view, a panel
// announces the finished level with its coins (counted up), deaths, time, enemies and module icons,
// and continue or home send the player on. Continue plays the next generated level after a
// generated one, goes to the menu after the last level of a set, and otherwise plays the new current
// level of the set; home goes to the menu. On the way out the lift leaves and, between levels, an
// interstitial may be shown.
//
// The results arrive in the scene's mailbox ("Coins", "Modules", "Deaths", "Time", "Enemies",
// "End", "isGenerator", "LevelNumber", "IsSkipped"); a screen reached without them shows zeros and
// continues to the current level.

#include <cstdint>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec3.h"
#include "engine/Tween/Sequence.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Common/TimeSpan.h"
#include "game/Services/Ads/IAdsHandler.h"

class Dialog;
class CompletedDialog;

class PostLevelManager : public gv::Component, public Ads::IAdsHandler {
    GV_COMPONENT(PostLevelManager)
public:
    static constexpr const char* kScene = "PostLevel";
    // Interstitials start after this level id of the selected set.
    static constexpr int32_t kFirstLevelIdWithInterstitial = 3;
    static constexpr float kCoinsDelaySeconds = 0.25f;
    static constexpr float kCoinsCountSeconds = 1.0f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void OnContinueClicked();
    void OnHomeClicked();

    // "00:01:05" for 1 min 5.7 s: hours, minutes and whole seconds.
    static std::string FormatTime(TimeSpan time);
    // Where continue leads: the series, the menu after the last level of a set, or the next level.
    static const char* ContinueScene(bool generator, bool end);
    // Whether leaving towards `nextScene` shows an interstitial (when one is ready).
    static bool WantsInterstitial(int32_t currentLevelId, const std::string& nextScene, bool skipped);

    void OnAdOpened() override {}
    void OnAdClosed() override {}
    void OnUserEarnedReward() override {}
    void OnAdFailedToShow() override {}

    int32_t m_coins = 0;
    int32_t m_deaths = 0;
    int32_t m_enemies = 0;
    int32_t m_modules = 0;
    TimeSpan m_time{0};
    bool m_end = false;
    bool m_generator = false;
    int32_t m_levelNumber = -1;
    bool m_isSkipped = false;
    // The scene being left to; empty until a button was pressed.
    const std::string& LeavingTo() const { return m_nextScene; }

private:
    void ReadResults();
    void PlaceFigure();
    void ShowReadouts();
    void PlayEntry();
    void Leave(const char* nextScene);
    void LoadNextScene();
    void SetCoinText(int32_t coins);

    gv::Ref<gv::GameObject> m_lift;
    gv::Ref<gv::GameObject> m_centerPoint;
    gv::Ref<gv::GameObject> m_outPoint;
    gv::Ref<CompletedDialog> m_completedDialog;
    gv::Ref<gv::Text> m_coinText;
    gv::Ref<gv::Text> m_deathsText;
    gv::Ref<gv::Text> m_timeText;
    gv::Ref<gv::Text> m_enemiesText;
    gv::Ref<gv::GameObject> m_module1;
    gv::Ref<gv::GameObject> m_module2;
    gv::Ref<gv::GameObject> m_module3;
    gv::Ref<gv::Button> m_continueButton;
    gv::Ref<gv::Button> m_homeButton;
    float m_moveTime = 2.0f;
    float m_dialogDelay = 1.0f;
    gv::Vec3 m_offset{0.0f, -1.175f, 0.0f};

    int32_t m_shownCoins = 0;
    std::string m_nextScene;
    gv::Sequence m_entry;
};
