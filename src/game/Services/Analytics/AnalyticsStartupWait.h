#pragma once
// The loading scene's wait for analytics after a scene load completed: keep waiting while analytics
// is not ready and the timeout has not run out (real time, so a paused game still gets there); once
// it has run out with analytics still not ready, analytics is disabled for the rest of the run, and
// the waits of later loads end at once.

class AnalyticsStartupWait {
public:
    // The time the loading scene gives the service after a completed load, in real seconds.
    static constexpr double kTimeoutSeconds = 5.0;

    explicit AnalyticsStartupWait(double startUnscaledSeconds, double timeoutSeconds = kTimeoutSeconds)
        : m_startSeconds(startUnscaledSeconds), m_timeoutSeconds(timeoutSeconds) {}

    // Once a frame; true while the caller should wait another frame.
    bool KeepWaiting(double nowUnscaledSeconds);

private:
    double m_startSeconds;
    double m_timeoutSeconds;
    bool m_done = false;
};
