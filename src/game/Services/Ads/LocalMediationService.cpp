/*
 * Imitates an ad network without leaving the process: each kind of advertisement has a slot that
 * becomes ready a fixed time after its load starts, and Show hands a ready one to the presenter.
 * The presenter's answers are not acted on where they arrive but posted to m_toMainThread, which
 * Update drains, so the game's callbacks run inside Update. Each show has its own number, and an
 * answer that carries an older number is ignored. Closing an advertisement starts the next load of
 * its kind.
 */
#include "game/Services/Ads/LocalMediationService.h"

#include <utility>

#include "game/Common/GVDebug.h"

namespace Ads {

LocalMediationService::LocalMediationService(MediationOptions options, std::unique_ptr<AdPresenter> presenter,
                                             double unscaledTimeSeconds)
    : m_options(std::move(options)),
      m_presenter(std::move(presenter)),
      m_nowSeconds(unscaledTimeSeconds),
      m_neverReady(gv::Settings::Shared().GetInt(kNeverReadyKey, 0) != 0) {
    // Loading does not wait for the player's answer: while the question is still open,
    // initialisation completes all the same. An answer already stored is posted first, ahead of
    // the initialisation step.
    if (m_options.consentFlowEnabled) RunConsentFlow();
    // Nothing to fetch from anywhere: initialisation ends with the first frame.
    m_toMainThread->Post([this] { CompleteInitialization(); });
}

void LocalMediationService::RunConsentFlow() {
    gv::Settings& settings = gv::Settings::Shared();
    if (settings.HasKey(kConsentKey)) {
        const bool obtained = settings.GetInt(kConsentKey, 0) != 0;
        m_toMainThread->Post([this, obtained] { CompleteConsent(obtained); });
        return;
    }
    // Held weakly, so an answer that comes after the service is gone finds no queue and is
    // dropped. `this` is used only in the posted step, which runs from Update.
    std::weak_ptr<gv::MainThreadQueue> queue = m_toMainThread;
    m_presenter->AskConsent([this, queue](bool obtained) {
        if (auto toMain = queue.lock()) {
            toMain->Post([this, obtained] {
                // Kept at once: a crash before the application's own save must not ask again.
                gv::Settings::Shared().SetInt(kConsentKey, obtained ? 1 : 0);
                gv::Settings::Shared().SaveIfChanged();
                CompleteConsent(obtained);
            });
        }
    });
}

void LocalMediationService::CompleteConsent(bool obtained) {
    if (m_options.onConsentFlowComplete) {
        m_options.onConsentFlowComplete(obtained ? ConsentStatus::Obtained : ConsentStatus::Denied);
    }
}

void LocalMediationService::CompleteInitialization() {
    StartLoading(AdvertisementType::Interstitial);
    StartLoading(AdvertisementType::Rewarded);
    if (m_options.onInitializationComplete) m_options.onInitializationComplete();
}

void LocalMediationService::StartLoading(AdvertisementType type) {
    Slot& slot = SlotOf(type);
    // The flag stays true once the load time has passed; Show clears it. With m_neverReady it is
    // never set, so IsReady stays false whatever the clock says.
    slot.loading = !m_neverReady;
    // A load started at 10.0 s is ready from 11.5 s on.
    slot.readyAtSeconds = m_nowSeconds + kLoadSeconds;
}

bool LocalMediationService::IsReady(AdvertisementType type) const {
    const Slot& slot = SlotOf(type);
    return slot.loading && m_nowSeconds >= slot.readyAtSeconds;
}

void LocalMediationService::Show(AdvertisementType type) {
    if (m_showing != 0) {
        FailToShow(type, "another advertisement is on screen");
        return;
    }
    if (!IsReady(type)) {
        FailToShow(type, "no advertisement of this kind is loaded");
        return;
    }
    SlotOf(type).loading = false;
    // Numbers start at 1, which leaves 0 free to mean that nothing is on screen.
    m_showing = ++m_lastShow;
    m_showingType = type;
    m_rewardPaid = false;
    if (type == AdvertisementType::Rewarded && m_rewarded.shown) {
        // Posted before the presenter is called, so "shown" comes ahead of "closed" even when the
        // presenter closes at once. The callback is copied here, while "completed" and "closed"
        // are looked up when they run.
        m_toMainThread->Post([callback = m_rewarded.shown] { callback(); });
    }
    std::weak_ptr<gv::MainThreadQueue> queue = m_toMainThread;
    const uint64_t showing = m_showing;
    m_presenter->Show(
        type,
        [this, queue, showing] {
            if (auto toMain = queue.lock()) toMain->Post([this, showing] { OnShownAdClosed(showing); });
        },
        [this, queue, showing] {
            if (auto toMain = queue.lock()) toMain->Post([this, showing] { OnShownAdRewarded(showing); });
        });
}

void LocalMediationService::FailToShow(AdvertisementType type, const std::string& error) {
    GVDebug::LogWarningLine("LocalMediationService", "cannot show an advertisement: " + error);
    // A refused interstitial is only logged; there is no callback for it.
    if (type == AdvertisementType::Rewarded && m_rewarded.failedToShow) {
        m_toMainThread->Post([callback = m_rewarded.failedToShow, error] { callback(error); });
    }
}

void LocalMediationService::OnShownAdRewarded(uint64_t showing) {
    // A presenter that reports twice, or after closing, still pays once.
    if (showing != m_showing || m_rewardPaid || m_showingType != AdvertisementType::Rewarded) return;
    m_rewardPaid = true;
    if (m_rewarded.completed) m_rewarded.completed();
}

void LocalMediationService::OnShownAdClosed(uint64_t showing) {
    if (showing != m_showing) return;
    const AdvertisementType type = m_showingType;
    // The screen is freed and the next load started before the callback runs, so a handler may
    // show a loaded interstitial from there without being refused because of this advertisement.
    m_showing = 0;
    m_showingType = AdvertisementType::None;
    StartLoading(type);
    if (type == AdvertisementType::Rewarded && m_rewarded.closed) m_rewarded.closed();
}

void LocalMediationService::Update(double unscaledTimeSeconds) {
    // The clock moves first, so loads started by the drained steps count from this frame. The
    // presenter runs before the drain, so a reward it reports now is delivered in the same frame.
    m_nowSeconds = unscaledTimeSeconds;
    m_presenter->Update(unscaledTimeSeconds);
    m_toMainThread->Drain();
}

}  // namespace Ads
