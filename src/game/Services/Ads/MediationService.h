#pragma once
// What the game needs from an ads-mediation service. The controller builds one at start-up and asks
// it for advertisements; whatever it reports comes back through the callbacks given here, always on
// the main thread (during the service's Update).

#include <functional>
#include <map>
#include <string>

#include "game/Services/Ads/AdvertisementType.h"

namespace Ads {

enum class ConsentStatus { Obtained, Denied };

struct MediationOptions {
    // Extra settings for the ad networks behind the service, by name.
    std::map<std::string, std::string> mediationExtras;
    bool consentFlowEnabled = true;
    bool testMode = false;
    std::function<void(ConsentStatus)> onConsentFlowComplete;
    std::function<void()> onInitializationComplete;
};

// The rewarded video's four notices.
struct RewardedCallbacks {
    std::function<void()> shown;
    std::function<void()> closed;
    std::function<void()> completed;  // the reward is earned
    std::function<void(const std::string& error)> failedToShow;
};

class MediationService {
public:
    virtual ~MediationService() = default;
    // Interstitial or Rewarded (the controller checks the kind first).
    virtual bool IsReady(AdvertisementType type) const = 0;
    virtual void Show(AdvertisementType type) = 0;
    virtual void SetRewardedCallbacks(RewardedCallbacks callbacks) = 0;
    // Once a frame on the main thread with the real time that has passed since the start: delivers
    // what the service finished since the last call.
    virtual void Update(double unscaledTimeSeconds) = 0;
};

}  // namespace Ads
