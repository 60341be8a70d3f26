/*
 * Static entry points forward to the single controller, which owns one mediation service and
 * remembers one asker for the rewarded video. Initiate builds the service, the service's
 * completion notice installs the rewarded callbacks, and Update drives it with unscaled time.
 * Until the service exists, IsReady answers false and Show does nothing. The asker is a raw
 * pointer, so each notice fetches it through RememberedHandler.
 */
#include "game/Services/Ads/AdvertisementController.h"

#include <utility>

#include "engine/Core/Time.h"
#include "game/Services/Ads/AutoAdPresenter.h"
#include "game/Services/Ads/LocalMediationService.h"

namespace Ads {

void AdvertisementController::Initiate() {
    if (AdvertisementController* controller = Instance()) controller->Initialize(false);
}

bool AdvertisementController::IsReady(AdvertisementType type) {
    // Checked ahead of the instance, so a wrong type throws even when no controller is set up.
    CheckedAdvertisementType(type);
    AdvertisementController* controller = Instance();
    if (!controller || !controller->m_mediationManager) return false;
    return controller->m_mediationManager->IsReady(type);
}

void AdvertisementController::Show(AdvertisementType type, IAdsHandler* handler) {
    CheckedAdvertisementType(type);
    AdvertisementController* controller = Instance();
    if (!controller || !controller->m_mediationManager) return;
    // Remembered before the video starts, so its first notice already finds the asker. An
    // interstitial leaves the earlier asker in place.
    if (type == AdvertisementType::Rewarded) controller->RememberHandler(handler);
    controller->m_mediationManager->Show(type);
}

bool AdvertisementController::IsInitialized() {
    AdvertisementController* controller = Instance();
    return controller && controller->m_isInitialized;
}

void AdvertisementController::SetPresenterFactory(PresenterFactory factory) { s_presenterFactory = std::move(factory); }

void AdvertisementController::Initialize(bool testMode) {
    // A repeated Initiate keeps the existing service and its callbacks.
    if (m_mediationManager) return;
    MediationOptions options;
    options.mediationExtras[kDataProcessingOptionsExtra] = kDataProcessingOptionsValue;
    options.consentFlowEnabled = true;
    options.testMode = testMode;
    options.onConsentFlowComplete = [](ConsentStatus status) { isConsentObtained = status == ConsentStatus::Obtained; };
    options.onInitializationComplete = [this] { OnInitializationComplete(); };
    std::unique_ptr<AdPresenter> presenter =
        s_presenterFactory ? s_presenterFactory() : std::make_unique<AutoAdPresenter>();
    // An installed factory may itself return null; the automatic presenter steps in, so the
    // service is handed a presenter either way.
    if (!presenter) presenter = std::make_unique<AutoAdPresenter>();
    m_mediationManager =
        std::make_unique<LocalMediationService>(std::move(options), std::move(presenter), gv::Time::UnscaledTime());
}

// Uses m_mediationManager, which Initialize assigns only once the service is constructed, so the
// completion notice must not come from inside that constructor.
void AdvertisementController::OnInitializationComplete() {
    m_isInitialized = true;
    RewardedCallbacks callbacks;
    callbacks.shown = [this] {
        if (IAdsHandler* handler = RememberedHandler()) handler->OnAdOpened();
    };
    callbacks.closed = [this] {
        IAdsHandler* handler = RememberedHandler();
        if (!handler) return;
        handler->OnAdClosed();
        // Forgotten only at the close, since the reward comes before it (AutoAdPresenter calls
        // onReward first) and still needs the asker.
        ForgetHandler();
    };
    callbacks.completed = [this] {
        if (IAdsHandler* handler = RememberedHandler()) handler->OnUserEarnedReward();
    };
    // The asker stays remembered until the next rewarded Show.
    callbacks.failedToShow = [this](const std::string&) {
        if (IAdsHandler* handler = RememberedHandler()) handler->OnAdFailedToShow();
    };
    m_mediationManager->SetRewardedCallbacks(std::move(callbacks));
}

void AdvertisementController::RememberHandler(IAdsHandler* handler) {
    m_adsHandler = handler;
    // Finds out whether the asker is also a component, as AdsDialog is, and so can be watched
    // through a weak handle. An asker that is not one has to outlive its video. A null handler
    // casts to null and is simply not notified.
    auto* component = dynamic_cast<gv::Component*>(handler);
    m_adsHandlerIsComponent = component != nullptr;
    m_adsHandlerComponent = component;
}

void AdvertisementController::ForgetHandler() {
    m_adsHandler = nullptr;
    m_adsHandlerComponent.Reset();
    m_adsHandlerIsComponent = false;
}

// A dialog that asked for a video may be gone (its scene unloaded) by the time the video closes.
IAdsHandler* AdvertisementController::RememberedHandler() const {
    if (!m_adsHandler) return nullptr;
    // The flag tells two empty handles apart: a plain asker never had one and is still notified,
    // while a component's empty handle means it is gone.
    if (m_adsHandlerIsComponent) {
        gv::Component* component = m_adsHandlerComponent.Get();
        if (!component || component->IsDestroying()) return nullptr;
    }
    return m_adsHandler;
}

void AdvertisementController::Update() {
    if (m_mediationManager) m_mediationManager->Update(gv::Time::UnscaledTime());
}

}  // namespace Ads
