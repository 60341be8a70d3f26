#pragma once
// What a headless run tells its caller, as JSON lines on standard output, in the order things happen:
//     {"frame": N, "scene": "Menu"}
//     {"frame": N, "event": "OnCoinCollected", "args": []}
//     {"frame": N, "log": "warning", "text": "..."}          (warnings and errors of the engine log)
//     {"frame": N, "analytics": "level_end", "params": {...}}
//     {"frame": N, "ui": [ELEMENT, ...]}                    (the interface on screen; engine/UI/InterfaceReport.h)
//     {"frame": N, "end": true, "scene": NAME or null, "player": {"x": X, "y": Y, "state": STATE} or null}
// The end line is always the last. N is the frame being run (Time::FrameCount); the end line's N is the
// number of frames run.
//
// Subsystems call the Report functions unconditionally; outside a headless run they do nothing.

#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gv {

class SceneManager;

class RunReport {
public:
    using LineWriter = std::function<void(std::string_view line)>;
    using PlayerProbe = std::function<std::optional<nlohmann::json>()>;

    // Starts reporting: every line goes to `writer` (a line without its newline). Installs the log sink.
    static void Begin(LineWriter writer);
    // Begin with a writer that prints each line to standard output and flushes it, so that a caller
    // reading the pipe sees every line even if the game dies afterwards.
    static void BeginOnStandardOutput();
    // Stops reporting (after the end line) and removes the log sink.
    static void Stop();
    static bool IsActive();

    static void ReportScene(std::string_view name);
    // Reports every scene that becomes the active scene of `scenes` from now on.
    static void FollowScenes(SceneManager& scenes);
    static void ReportEvent(std::string_view name, const nlohmann::json& args = nlohmann::json::array());
    static void ReportAnalytics(std::string_view name, const nlohmann::json& params = nlohmann::json::object());
    static void ReportUi(const nlohmann::json& elements);
    // The player for the end line; none (or no probe) writes null. Set by the player's subsystem.
    static void SetPlayerProbe(PlayerProbe probe);
    // Writes the end line with the active scene (the last one reported) and the player.
    static void ReportEnd();
};

}  // namespace gv
