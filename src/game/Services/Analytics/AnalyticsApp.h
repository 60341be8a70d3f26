#pragma once
// The local analytics and crash-report service: what a field service would receive is appended, one
// JSON object a line, to two files of the data folder, so that a run can be read back afterwards:
//     analytics.jsonl       {"time": "2026-01-02T10:11:12Z", "frame": 812, "event": "level_end", "params": {...}}
//                           {"time": ..., "frame": ..., "activation": {"apiKey": ..., "firstActivationAsUpdate": true}}
//     crash-report.jsonl    {"time": ..., "frame": ..., "line": "Error: Context::..."}
//
// Used from the main thread only; made by the dependency check (on its worker) and handed over whole.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

enum class DependencyStatus { Available, UnavailableDataFolder, UnavailableOther };

class AnalyticsApp {
public:
    static constexpr const char* kEventsFileName = "analytics.jsonl";
    static constexpr const char* kCrashReportFileName = "crash-report.jsonl";

    explicit AnalyticsApp(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // Whether the files can be written in `folder` (creating it): the one dependency of this service.
    static DependencyStatus CheckDependencies(const std::filesystem::path& folder);
    static const char* StatusName(DependencyStatus status);

    void LogEvent(std::string_view name, const nlohmann::json& params);
    void LogActivation(std::string_view apiKey, bool firstActivationAsUpdate);
    void CrashLog(std::string_view line);

    const std::filesystem::path& folder() const { return m_folder; }

private:
    nlohmann::ordered_json StartLine() const;
    static void Append(std::ofstream& stream, const std::filesystem::path& path, const nlohmann::ordered_json& line);

    std::filesystem::path m_folder;
    std::ofstream m_events;
    std::ofstream m_crashReport;
};
