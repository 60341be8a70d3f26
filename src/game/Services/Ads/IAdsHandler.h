#pragma once

namespace Ads {

// The asker of a rewarded video: told when it opens, closes, pays out or could not be shown.
class IAdsHandler {
public:
    virtual ~IAdsHandler() = default;
    virtual void OnAdOpened() = 0;
    virtual void OnAdClosed() = 0;
    virtual void OnUserEarnedReward() = 0;
    virtual void OnAdFailedToShow() = 0;
};

}  // namespace Ads
