#include "game/Services/Analytics/AnalyticsStartupWait.h"

#include "game/Services/Analytics/MyAnalytics.h"

bool AnalyticsStartupWait::KeepWaiting(double nowUnscaledSeconds) {
    if (m_done) return false;
    // Once analytics is off for the run there is nothing to wait for: later loads go straight on.
    MyAnalytics* analytics = MyAnalytics::Instance();
    if (MyAnalytics::IsReady() || (analytics && analytics->IsDisabled())) {
        m_done = true;
        return false;
    }
    if (nowUnscaledSeconds - m_startSeconds < m_timeoutSeconds) return true;
    m_done = true;
    MyAnalytics::Disable();
    return false;
}
