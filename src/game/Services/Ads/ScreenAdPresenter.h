#pragma once
// The presenter of windowed play: the test advertisement fills the screen over everything (a canvas
// that survives scene loads) and the consent question is a panel with Yes and No.
//
// A rewarded advertisement counts down on real time and pays out when the count reaches zero; the
// player may close it at any time, and one closed early pays nothing. An interstitial only waits to
// be closed. Texts come from the language tables ("ads.*"). Both screens answer keys and a
// controller as every dialog does (going back closes the advertisement or says no), and while
// either is up the game's time stands still and the character hears no keys.

#include <functional>

#include "engine/Core/Ref.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Services/Ads/AdPresenter.h"

namespace Ads {

class ScreenAdPresenter final : public AdPresenter {
public:
    // How long a rewarded advertisement plays before it pays, in real seconds.
    static constexpr double kRewardSeconds = 5.0;
    // Above every other canvas of the game.
    static constexpr int kSortingOrder = 1000;

    // The advertisement's panel, filling its parent.
    struct AdvertisementPanel {
        gv::Ref<gv::GameObject> root;
        gv::Ref<gv::Text> title;
        gv::Ref<gv::Text> body;
        gv::Ref<gv::Text> timer;
        gv::Ref<gv::Button> close;
    };
    // The consent question's panel, filling its parent.
    struct ConsentPanel {
        gv::Ref<gv::GameObject> root;
        gv::Ref<gv::Button> yes;
        gv::Ref<gv::Button> no;
    };
    // Built with the game's widgets and texts; the picture of the widgets uses them too.
    static AdvertisementPanel BuildAdvertisementPanel(gv::GameObject& parent, AdvertisementType type);
    static ConsentPanel BuildConsentPanel(gv::GameObject& parent);
    // "Reward in 3 s" and the like, from the language table.
    static std::string RewardCountdownText(int secondsLeft);

    ~ScreenAdPresenter() override;

    void Show(AdvertisementType type, std::function<void()> onClose, std::function<void()> onReward) override;
    void AskConsent(std::function<void(bool obtained)> answer) override;
    void Update(double unscaledTimeSeconds) override;

    // What is on screen, for tests.
    const AdvertisementPanel& advertisement() const { return m_advertisement; }
    const ConsentPanel& consent() const { return m_consent; }
    bool isShowing() const { return m_showing; }
    bool isAsking() const { return static_cast<bool>(m_answer); }

private:
    gv::GameObject* Overlay();
    void Close();
    void Answer(bool obtained);
    void RemoveIfIdle();
    static void OpenScope(gv::GameObject& holder, std::function<void()> back);

    gv::Ref<gv::GameObject> m_overlay;
    AdvertisementPanel m_advertisement;
    ConsentPanel m_consent;
    bool m_showing = false;
    bool m_holdsPause = false;
    bool m_started = false;
    bool m_rewardPaid = false;
    int m_shownSecondsLeft = -1;
    double m_rewardAtSeconds = 0.0;
    AdvertisementType m_type = AdvertisementType::None;
    std::function<void()> m_onClose;
    std::function<void()> m_onReward;
    std::function<void(bool)> m_answer;
};

}  // namespace Ads
