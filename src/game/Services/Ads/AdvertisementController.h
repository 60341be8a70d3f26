#pragma once
// The game's front end to advertising: set up once when the progress is first looked up, it answers
// whether an interstitial or a rewarded video is ready, shows one, and routes the rewarded video's
// notices to whoever asked for it. Every notice reaches the asker on the main thread.
//
// The service behind it is the local test-advertisement provider; its full-screen advertisement and
// consent question go through the installed presenter (automatic until the interface installs one).

#include <functional>
#include <memory>

#include "engine/Core/Ref.h"
#include "game/Services/Ads/AdPresenter.h"
#include "game/Services/Ads/AdvertisementType.h"
#include "game/Services/Ads/IAdsHandler.h"
#include "game/Services/Ads/MediationService.h"
#include "game/Singletons/Singleton.h"

namespace Ads {

class AdvertisementController : public Singleton<AdvertisementController> {
    GV_COMPONENT(AdvertisementController)

public:
    using PresenterFactory = std::function<std::unique_ptr<AdPresenter>()>;

    // The data-processing option handed to the ad networks that ask for one.
    static constexpr const char* kDataProcessingOptionsExtra = "data_processing_options";
    static constexpr const char* kDataProcessingOptionsValue = "LDU";

    // The outcome of the consent flow: true exactly when it ended with consent obtained.
    static inline bool isConsentObtained = true;

    static void Initiate();
    // Interstitial or Rewarded; any other type throws ArgumentOutOfRangeError.
    static bool IsReady(AdvertisementType type);
    // Rewarded: `handler` replaces any earlier asker and gets the notices of this video. Interstitial:
    // the handler is not used. Any other type throws ArgumentOutOfRangeError.
    static void Show(AdvertisementType type, IAdsHandler* handler);
    static bool IsInitialized();

    // Where the test advertisement is shown; takes effect for the next Initiate.
    static void SetPresenterFactory(PresenterFactory factory);

    void Update() override;

private:
    void Initialize(bool testMode);
    void OnInitializationComplete();
    IAdsHandler* RememberedHandler() const;
    void RememberHandler(IAdsHandler* handler);
    void ForgetHandler();

    static inline PresenterFactory s_presenterFactory;

    bool m_isInitialized = false;
    // The asker; when it is a component, the weak handle says whether it still exists.
    IAdsHandler* m_adsHandler = nullptr;
    gv::Ref<gv::Component> m_adsHandlerComponent;
    bool m_adsHandlerIsComponent = false;
    std::unique_ptr<MediationService> m_mediationManager;
};

}  // namespace Ads
