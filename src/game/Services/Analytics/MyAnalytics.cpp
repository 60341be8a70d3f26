/*
 * Passes the game's events to an AnalyticsApp and keeps them waiting until there is one. Initiate
 * starts a worker that runs the dependency check and publishes either a new app or a failure
 * through atomics. The LogEvent overloads build a JSON object for Send, which writes it at once if
 * the app exists and otherwise queues it for a later Flush from Update or Send. Disable ends this
 * for the run by clearing the queue and refusing later events. Awake also routes the crash lines
 * of GVDebug to the same app.
 */
#include "game/Services/Analytics/MyAnalytics.h"

#include <utility>

#include "engine/Platform/DataFolder.h"
#include "engine/Platform/RunReport.h"
#include "game/Common/GVDebug.h"

MyAnalytics::~MyAnalytics() {
    // The worker uses `this` and may still store an app, so it has to finish before the pointer is
    // taken and deleted. Destroying a joinable std::thread would also end the program.
    JoinDependencyCheck();
    delete m_analyticsApp.exchange(nullptr);
}

MyAnalytics* MyAnalytics::Existing() {
    MyAnalytics* instance = m_instance.Get();
    // An instance being destroyed counts as absent, so events and crash lines during teardown do
    // not reach it.
    return instance && !instance->IsDestroying() ? instance : nullptr;
}

void MyAnalytics::Awake() {
    GVDebug::SetCrashReportReadiness([] { return IsReady(); });
    // The hooks capture nothing and look the instance up at each call, so they hold no pointer
    // that could go stale.
    GVDebug::SetCrashReportSink([](std::string_view line) {
        MyAnalytics* analytics = Existing();
        if (AnalyticsApp* app = analytics ? analytics->App() : nullptr) app->CrashLog(line);
    });
}

void MyAnalytics::OnDestroy() {
    // The hooks come off first, so nothing logged during the rest of the teardown is routed here.
    // The destructor's own join then finds nothing left to wait for.
    GVDebug::SetCrashReportReadiness(nullptr);
    GVDebug::SetCrashReportSink(nullptr);
    JoinDependencyCheck();
    Singleton<MyAnalytics>::OnDestroy();
}

void MyAnalytics::SetDependencyCheck(DependencyCheck check) { s_dependencyCheck = std::move(check); }

void MyAnalytics::Initiate() {
    MyAnalytics* analytics = Instance();
    // One check per instance: further calls do nothing, even after a failed check.
    if (!analytics || analytics->m_started) return;
    // Resolved here on the main thread: the worker must not touch the engine's state.
    analytics->StartDependencyCheck(gv::DataFolder::Path());
}

void MyAnalytics::StartDependencyCheck(const std::filesystem::path& folder) {
    m_started = true;
    // Copied on the main thread, so the worker does not read the static, and a later
    // SetDependencyCheck does not affect a check already running.
    DependencyCheck check = s_dependencyCheck ? s_dependencyCheck : DependencyCheck(&AnalyticsApp::CheckDependencies);
    // The worker writes nothing but these atomics; the main thread reports a failure in Update.
    m_dependencyCheck = std::thread([this, check = std::move(check), folder] {
        const DependencyStatus status = check(folder);
        if (status == DependencyStatus::Available) {
            m_analyticsApp.store(new AnalyticsApp(folder), std::memory_order_release);
        } else {
            m_failedStatus.store(static_cast<int>(status), std::memory_order_relaxed);
            // Set after the status and with release order: once Update sees the flag through its
            // acquire load, the relaxed read of the status gives the value stored above.
            m_checkFailed.store(true, std::memory_order_release);
        }
    });
}

void MyAnalytics::JoinDependencyCheck() {
    if (m_dependencyCheck.joinable()) m_dependencyCheck.join();
}

void MyAnalytics::Update() {
    Flush();
    // Reported once. A failed check does not disable analytics by itself: events go on waiting
    // until Disable is called or the queue is full.
    if (m_failureLogged || !m_checkFailed.load(std::memory_order_acquire)) return;
    m_failureLogged = true;
    const auto status = static_cast<DependencyStatus>(m_failedStatus.load(std::memory_order_relaxed));
    GVDebug::LogError(*this, std::string("Could not resolve all analytics dependencies: ") +
                                 AnalyticsApp::StatusName(status));
}

void MyAnalytics::Disable() {
    MyAnalytics* analytics = Instance();
    if (!analytics || analytics->m_isDisabled) return;
    GVDebug::LogError<MyAnalytics>("Analytics was disabled: the service was not ready in time");
    analytics->m_isDisabled = true;
    // The worker may still deliver an app after this. IsReady and Accepts stay false all the same,
    // so that app gets no events.
    analytics->m_waiting.clear();
}

bool MyAnalytics::IsReady() {
    MyAnalytics* analytics = Existing();
    return analytics && !analytics->m_isDisabled && analytics->App() != nullptr;
}

bool MyAnalytics::Accepts() {
    MyAnalytics* analytics = Existing();
    return analytics && !analytics->m_isDisabled;
}

void MyAnalytics::Flush() {
    AnalyticsApp* app = App();
    if (!app || m_waiting.empty() || m_isDisabled) return;
    for (const WaitingEvent& event : m_waiting) app->LogEvent(event.name, event.params);
    m_waiting.clear();
}

void MyAnalytics::Send(std::string_view name, nlohmann::json params) {
    // The run report receives every accepted event, including those dropped below because the
    // queue is full.
    gv::RunReport::ReportAnalytics(name, params);
    if (AnalyticsApp* app = App()) {
        // Those that waited go first, so the service sees the events in the order they were sent.
        Flush();
        app->LogEvent(name, params);
        return;
    }
    // A full queue keeps the earliest events and drops the new ones, with a single warning for the
    // run of drops.
    if (m_waiting.size() >= kMaxWaitingEvents) {
        if (!m_overflowLogged) GVDebug::LogWarning(*this, "the analytics service is not ready; later events are dropped");
        m_overflowLogged = true;
        return;
    }
    m_waiting.push_back({std::string(name), std::move(params)});
}

void MyAnalytics::LogEvent(std::string_view name) {
    if (!Accepts()) return;
    Existing()->Send(name, nlohmann::json::object());
}

void MyAnalytics::LogEvent(std::string_view name, const std::vector<MyParameter>& parameters) {
    // Once this check has passed, Existing() below is not null; the same holds in the other
    // overloads.
    if (!Accepts()) return;
    nlohmann::json params = nlohmann::json::object();
    // Values go in as TextValue gives them, while the integer overloads store a JSON number. A
    // repeated name keeps its last value.
    for (const MyParameter& parameter : parameters) params[parameter.Name()] = parameter.TextValue();
    Existing()->Send(name, params);
}

namespace {
nlohmann::json Single(std::string_view parameterName, nlohmann::json value) {
    nlohmann::json params = nlohmann::json::object();
    params[std::string(parameterName)] = std::move(value);
    return params;
}
}  // namespace

void MyAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    if (!Accepts()) return;
    Existing()->Send(name, Single(parameterName, std::string(value)));
}

void MyAnalytics::LogEvent(std::string_view name, std::string_view parameterName, const char* value) {
    // A string_view must not be built from a null pointer, so null is sent as an empty text.
    LogEvent(name, parameterName, std::string_view(value ? value : ""));
}

void MyAnalytics::LogEvent(std::string_view name, std::string_view parameterName, int32_t value) {
    // Widening loses nothing, and it leaves one path for both integer sizes.
    LogEvent(name, parameterName, static_cast<int64_t>(value));
}

void MyAnalytics::LogEvent(std::string_view name, std::string_view parameterName, int64_t value) {
    if (!Accepts()) return;
    Existing()->Send(name, Single(parameterName, value));
}

void MyAnalytics::LogEvent(std::string_view name, std::string_view parameterName, double value) {
    if (!Accepts()) return;
    // Goes through MyParameter, so a double is converted by TypedValue and not stored directly as
    // the integers are.
    Existing()->Send(name, Single(parameterName, MyParameter(std::string(parameterName), value).TypedValue()));
}
