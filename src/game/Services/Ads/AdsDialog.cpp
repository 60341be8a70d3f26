/*
 * Connects the offer's two buttons to the advertising controller and passes the result on to the
 * chests. Awake reads the price and subscribes to its updates. Accepting plays a rewarded video
 * with this dialog as its handler, and the earned reward is then broadcast with the price;
 * declining raises Canceled instead.
 */
#include "game/Services/Ads/AdsDialog.h"

#include <string>

#include "engine/Core/Reflector.h"
#include "game/Messenger/Messenger.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/Services/Analytics/AnalyticsEvents.h"
#include "game/Services/Analytics/MyAnalytics.h"
#include "game/Services/RemoteSettings/RemoteSettings.h"

void AdsDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("videoPriceText", videoPriceText);
    r.Field("m_videoPrice", m_videoPrice);
    r.Field("m_showButton", m_showButton);
    r.Field("m_cancelButton", m_cancelButton);
}

void AdsDialog::Awake() {
    Dialog::Awake();
    // The callbacks share this handle and test it on each call, so one that fires after the dialog
    // is gone does nothing.
    gv::Ref<AdsDialog> self(this);
    if (gv::Button* show = m_showButton.Get()) {
        show->onClick.push_back([self] {
            if (AdsDialog* dialog = self.Get()) dialog->ShowAdsClicked();
        });
    }
    if (gv::Button* cancel = m_cancelButton.Get()) {
        cancel->onClick.push_back([self] {
            if (AdsDialog* dialog = self.Get()) dialog->OnCancelClicked();
        });
    }
    ReadPrice();
    m_remoteToken = RemoteSettings::Subscribe([self] {
        if (AdsDialog* dialog = self.Get()) dialog->ReadPrice();
    });
}

void AdsDialog::OnDestroy() {
    if (m_remoteToken >= 0) RemoteSettings::Unsubscribe(m_remoteToken);
    m_remoteToken = -1;
}

void AdsDialog::ReadPrice() {
    // The current price is the default here, not the constant, so an absent setting keeps the
    // value already held.
    m_videoPrice = RemoteSettings::GetInt(kPriceSetting, m_videoPrice);
    if (gv::Text* text = videoPriceText.Get()) text->text = std::to_string(m_videoPrice);
}

void AdsDialog::ShowAdsClicked() {
    HideImmediately();
    // If the video is no longer ready, the offer just closes. Canceled is not raised, so the chest
    // is not retired.
    if (Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded)) {
        Ads::AdvertisementController::Show(Ads::AdvertisementType::Rewarded, this);
    }
}

void AdsDialog::OnCancelClicked() {
    Canceled.Invoke();
    Hide();
}

void AdsDialog::OnBack(gv::NavigationCommand) { OnCancelClicked(); }

void AdsDialog::OnAdOpened() {
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_ADS_REWARDED_SHOW,
                          {MyParameter(AnalyticsEvents::PARAMETER_PLACEMENT, kPlacement)});
}

void AdsDialog::OnUserEarnedReward() {
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_ADS_REWARDED_REWARD,
                          {MyParameter(AnalyticsEvents::PARAMETER_PLACEMENT, kPlacement)});
    Messenger::Invoke(Events::OnAdsChestShowed, {Boxed(m_videoPrice)});
}
