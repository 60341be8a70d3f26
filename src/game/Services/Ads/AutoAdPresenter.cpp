/*
 * Holds one request and lets Update time it: the first frame after Show sets the deadline, and the
 * first frame at or past it closes the advertisement. With the default 2 seconds, a first frame at
 * 10.0 closes at 12.0 or just after.
 */
#include "game/Services/Ads/AutoAdPresenter.h"

#include <utility>

namespace Ads {

void AutoAdPresenter::Show(AdvertisementType type, std::function<void()> onClose, std::function<void()> onReward) {
    m_type = type;
    m_onClose = std::move(onClose);
    m_onReward = std::move(onReward);
    m_showing = true;
    m_started = false;  // the clock starts with the next frame
}

void AutoAdPresenter::Update(double unscaledTimeSeconds) {
    if (!m_showing) return;
    if (!m_started) {
        m_started = true;
        m_closeAtSeconds = unscaledTimeSeconds + m_showSeconds;
        return;
    }
    if (unscaledTimeSeconds < m_closeAtSeconds) return;
    m_showing = false;
    // Moved out before they run, so a callback that calls Show again does not have its new request
    // overwritten.
    std::function<void()> onClose = std::move(m_onClose);
    std::function<void()> onReward = std::move(m_onReward);
    if (m_type == AdvertisementType::Rewarded && onReward) onReward();
    if (onClose) onClose();
}

}  // namespace Ads
