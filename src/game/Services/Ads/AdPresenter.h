#pragma once
// How the local advertising provider puts its full-screen test advertisement and its consent question
// in front of the player. The interface screens install their own presenter; until then (and in
// headless runs) the automatic one answers by itself.
//
// A presenter may answer from any thread and at any later time: the provider hands the answers to
// the main thread before anything in the game sees them.

#include <functional>

#include "game/Services/Ads/AdvertisementType.h"

namespace Ads {

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Shows the advertisement. `onReward` when a rewarded one was watched to the end (before it
    // closes), `onClose` when the player closes it; each at most once.
    virtual void Show(AdvertisementType type, std::function<void()> onClose, std::function<void()> onReward) = 0;
    // Asks the player whether advertising may use personal data; `answer(true)` means yes.
    virtual void AskConsent(std::function<void(bool obtained)> answer) = 0;
    // Called once a frame on the main thread with the real time since the start.
    virtual void Update(double unscaledTimeSeconds) { (void)unscaledTimeSeconds; }
};

}  // namespace Ads
