#pragma once
// The rewarded chest's offer: watch a video to the end for the coins shown. The price is the remote
// setting "RewardedVideoPrice" (100 when absent) and follows its updates while the dialog exists.
// Watching hides the offer and plays the video; the reward raises OnAdsChestShowed with the price.
// Declining (or going back) raises Canceled. Like every dialog that takes the game's input, it holds
// the game still while it is open.

#include <cstdint>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Common/CallbackList.h"
#include "game/Services/Ads/IAdsHandler.h"
#include "game/UI/Dialogs/Dialog.h"

class AdsDialog : public Dialog, public Ads::IAdsHandler {
    GV_COMPONENT(AdsDialog)
public:
    static constexpr const char* kPriceSetting = "RewardedVideoPrice";
    static constexpr int32_t kDefaultPrice = 100;
    static constexpr const char* kPlacement = "Chest";

    CallbackList<> Canceled;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowAdsClicked();
    void OnCancelClicked();
    int32_t VideoPrice() const { return m_videoPrice; }

    void OnAdOpened() override;
    void OnAdClosed() override {}
    void OnUserEarnedReward() override;
    void OnAdFailedToShow() override {}

protected:
    void OnBack(gv::NavigationCommand command) override;

private:
    void ReadPrice();

    gv::Ref<gv::Text> videoPriceText;
    gv::Ref<gv::Button> m_showButton;
    gv::Ref<gv::Button> m_cancelButton;
    int32_t m_videoPrice = kDefaultPrice;
    int m_remoteToken = -1;
};
