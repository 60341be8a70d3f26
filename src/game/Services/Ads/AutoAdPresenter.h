#pragma once
// The presenter for runs without the interface screens: every advertisement closes by itself after a
// few seconds of real time, a rewarded one paying out first, and the consent question gets a fixed
// answer at once.

#include "game/Services/Ads/AdPresenter.h"

namespace Ads {

class AutoAdPresenter final : public AdPresenter {
public:
    // Long enough to be noticed in a watched run, short enough not to stall a scripted one.
    static constexpr double kDefaultShowSeconds = 2.0;

    explicit AutoAdPresenter(double showSeconds = kDefaultShowSeconds, bool consentAnswer = true)
        : m_showSeconds(showSeconds), m_consentAnswer(consentAnswer) {}

    void Show(AdvertisementType type, std::function<void()> onClose, std::function<void()> onReward) override;
    void AskConsent(std::function<void(bool obtained)> answer) override { answer(m_consentAnswer); }
    void Update(double unscaledTimeSeconds) override;

private:
    double m_showSeconds;
    bool m_consentAnswer;
    bool m_showing = false;
    bool m_started = false;
    double m_closeAtSeconds = 0.0;
    AdvertisementType m_type = AdvertisementType::None;
    std::function<void()> m_onClose;
    std::function<void()> m_onReward;
};

}  // namespace Ads
