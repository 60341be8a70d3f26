#pragma once
// The advertising provider that needs no network: it "loads" an interstitial and a rewarded test
// advertisement in a short while of real time, shows them through a presenter, and asks the consent
// question once per data folder (the answer is stored in the settings).
//
// Stored settings it reads:
//     "ads_consent"      1 obtained, 0 denied; absent until the question was answered
//     "ads_never_ready"  1: nothing ever finishes loading (runs without advertisements, tests)

#include <cstdint>
#include <memory>

#include "engine/Platform/MainThreadQueue.h"
#include "engine/Platform/Settings.h"
#include "game/Services/Ads/AdPresenter.h"
#include "game/Services/Ads/MediationService.h"

namespace Ads {

class LocalMediationService final : public MediationService {
public:
    static constexpr const char* kConsentKey = "ads_consent";
    static constexpr const char* kNeverReadyKey = "ads_never_ready";
    // How long a test advertisement takes to load, in real seconds, at start-up and after each show.
    static constexpr double kLoadSeconds = 1.5;

    // The stored settings are those of gv::Settings::Shared(), looked up at each use.
    LocalMediationService(MediationOptions options, std::unique_ptr<AdPresenter> presenter, double unscaledTimeSeconds);

    bool IsReady(AdvertisementType type) const override;
    void Show(AdvertisementType type) override;
    void SetRewardedCallbacks(RewardedCallbacks callbacks) override { m_rewarded = std::move(callbacks); }
    void Update(double unscaledTimeSeconds) override;

private:
    struct Slot {
        bool loading = false;
        double readyAtSeconds = 0.0;
    };
    Slot& SlotOf(AdvertisementType type) { return type == AdvertisementType::Rewarded ? m_rewardedSlot : m_interstitialSlot; }
    const Slot& SlotOf(AdvertisementType type) const {
        return type == AdvertisementType::Rewarded ? m_rewardedSlot : m_interstitialSlot;
    }
    void RunConsentFlow();
    void CompleteConsent(bool obtained);
    void CompleteInitialization();
    void StartLoading(AdvertisementType type);
    void OnShownAdClosed(uint64_t showing);
    void OnShownAdRewarded(uint64_t showing);
    void FailToShow(AdvertisementType type, const std::string& error);

    MediationOptions m_options;
    std::unique_ptr<AdPresenter> m_presenter;
    // Shared with the presenter's callbacks, which may outlive this service on another thread.
    std::shared_ptr<gv::MainThreadQueue> m_toMainThread = std::make_shared<gv::MainThreadQueue>();
    RewardedCallbacks m_rewarded;
    double m_nowSeconds;
    bool m_neverReady;
    Slot m_interstitialSlot;
    Slot m_rewardedSlot;
    // The advertisement on screen: its number (answers about an earlier one are stale), kind and payout.
    uint64_t m_showing = 0;
    uint64_t m_lastShow = 0;
    AdvertisementType m_showingType = AdvertisementType::None;
    bool m_rewardPaid = false;
};

}  // namespace Ads
