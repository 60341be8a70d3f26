/*
 * Appends events, activations and crash lines to two files in the data folder, one JSON object a
 * line. CheckDependencies tests the folder beforehand; after that each logging method takes the
 * common fields from StartLine, adds its own and passes the line to Append. The ordered JSON type
 * keeps fields as they were added, so the time and frame come first.
 */
#include "game/Services/Analytics/AnalyticsApp.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/Core/Time.h"

namespace fs = std::filesystem;

DependencyStatus AnalyticsApp::CheckDependencies(const fs::path& folder) {
    if (folder.empty()) return DependencyStatus::UnavailableDataFolder;
    std::error_code error;
    // A folder that already exists is no error, and the error_code form reports failure without
    // throwing.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) return DependencyStatus::UnavailableDataFolder;
    // Append mode creates the file if it is absent and leaves earlier events untouched.
    std::ofstream probe(folder / kEventsFileName, std::ios::app);
    return probe ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
}

const char* AnalyticsApp::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDataFolder: return "UnavailableDataFolder";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

nlohmann::ordered_json AnalyticsApp::StartLine() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp takes 20 characters and a terminator, so 32 is enough.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    nlohmann::ordered_json line;
    line["time"] = stamp;
    line["frame"] = gv::Time::FrameCount();
    return line;
}

// Each line is flushed: a crash right after it must still find it in the file.
void AnalyticsApp::Append(std::ofstream& stream, const fs::path& path, const nlohmann::ordered_json& line) {
    // Opened at the first line, so a run without crash lines creates no crash report. An open that
    // failed is tried again at the next line.
    if (!stream.is_open()) stream.open(path, std::ios::app | std::ios::binary);
    if (!stream) return;  // a full disk loses diagnostics, never the game
    // Invalid UTF-8 is replaced, where the default handler would throw. Indent -1 keeps the object
    // on one line, and line breaks inside texts are escaped.
    stream << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    stream.flush();
}

void AnalyticsApp::LogEvent(std::string_view name, const nlohmann::json& params) {
    nlohmann::ordered_json line = StartLine();
    line["event"] = std::string(name);
    line["params"] = params;
    Append(m_events, m_folder / kEventsFileName, line);
}

void AnalyticsApp::LogActivation(std::string_view apiKey, bool firstActivationAsUpdate) {
    nlohmann::ordered_json line = StartLine();
    line["activation"] = {{"apiKey", std::string(apiKey)}, {"firstActivationAsUpdate", firstActivationAsUpdate}};
    Append(m_events, m_folder / kEventsFileName, line);
}

void AnalyticsApp::CrashLog(std::string_view text) {
    nlohmann::ordered_json line = StartLine();
    line["line"] = std::string(text);
    Append(m_crashReport, m_folder / kCrashReportFileName, line);
}
