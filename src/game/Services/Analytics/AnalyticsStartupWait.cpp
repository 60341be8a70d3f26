#include "game/Services/Analytics/AnalyticsStartupWait.h"

#include "game/Services/Analytics/MyAnalytics.h"

bool AnalyticsStartupWait::KeepWaiting(double nowUnscaledSeconds) {
    if (m_done) return false;
    if (MyAnalytics::IsReady()) {
        m_done = true;
        return false;
    }
    if (nowUnscaledSeconds - m_startSeconds < m_timeoutSeconds) return true;
    m_done = true;
    MyAnalytics::Disable();
    return false;
}
