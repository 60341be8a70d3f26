#pragma once
// The game's front end to analytics and crash reporting. Initiate starts the service's dependency
// check on a worker thread; when the check succeeds the worker publishes the service's application
// object through one atomic pointer, and from then on IsReady is true. Events sent before that wait
// in order and reach the service as soon as it is ready (so the first events of a start are never
// lost); once analytics is disabled for the run, waiting and later events are dropped.
//
// Every event the game sends also goes to the headless run report, in the frame it was sent, ready or
// not: the same play gives the same report however fast the service starts.
//
// Created, it installs IsReady as the crash-report readiness test of GVDebug and the crash-report log
// as its sink.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Services/Analytics/AnalyticsApp.h"
#include "game/Services/Analytics/MyParameter.h"
#include "game/Singletons/Singleton.h"

class MyAnalytics : public Singleton<MyAnalytics> {
    GV_COMPONENT(MyAnalytics)

public:
    // Runs on the worker; answers the status of the service's dependencies in the data folder.
    using DependencyCheck = std::function<DependencyStatus(const std::filesystem::path& folder)>;

    ~MyAnalytics() override;

    static void Initiate();
    // Switches analytics off for the rest of the run (said once).
    static void Disable();
    static bool IsReady();
    // At most this many events wait for the service; later ones are dropped (said once).
    static constexpr size_t kMaxWaitingEvents = 256;
    size_t waitingEvents() const { return m_waiting.size(); }

    static void LogEvent(std::string_view name);
    // Every parameter of a list is sent as text.
    static void LogEvent(std::string_view name, const std::vector<MyParameter>& parameters);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view parameterName, const char* value);
    static void LogEvent(std::string_view name, std::string_view parameterName, int32_t value);
    static void LogEvent(std::string_view name, std::string_view parameterName, int64_t value);
    static void LogEvent(std::string_view name, std::string_view parameterName, double value);

    // The check the next Initiate runs (tests hold it back or fail it); empty restores the real one.
    static void SetDependencyCheck(DependencyCheck check);
    // Waits for a started dependency check to finish (tests, and orderly teardown).
    void JoinDependencyCheck();
    bool IsDisabled() const { return m_isDisabled; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static MyAnalytics* Existing();
    void StartDependencyCheck(const std::filesystem::path& folder);
    void Send(std::string_view name, nlohmann::json params);
    // Hands the waiting events to the service once it is ready.
    void Flush();
    static bool Accepts();

    struct WaitingEvent {
        std::string name;
        nlohmann::json params;
    };
    AnalyticsApp* App() const { return m_analyticsApp.load(std::memory_order_acquire); }

    static inline DependencyCheck s_dependencyCheck;

    // Written once by the worker, read by the main thread.
    std::atomic<AnalyticsApp*> m_analyticsApp{nullptr};
    std::atomic<bool> m_checkFailed{false};
    std::atomic<int> m_failedStatus{0};
    bool m_failureLogged = false;
    bool m_isDisabled = false;
    bool m_started = false;
    bool m_overflowLogged = false;
    std::vector<WaitingEvent> m_waiting;
    std::thread m_dependencyCheck;
};
