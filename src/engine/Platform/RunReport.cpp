/*
 * Turns what happens in a run into JSON objects and hands each, as one line of text, to the
 * installed writer. The Report functions and the log sink start a line with the frame number, add
 * their fields and pass it to Write. They share one process-wide ReportState, which also keeps the
 * last scene name for ReportEnd. Begin has to come before any reporting and ReportEnd before Stop,
 * since without a writer no line goes out.
 */
#include "engine/Platform/RunReport.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

namespace gv {

namespace {

struct ReportState {
    RunReport::LineWriter writer;
    RunReport::PlayerProbe playerProbe;
    std::optional<std::string> scene;
    // 0 stands for no sink installed; Stop relies on it so that repeated calls remove a sink only
    // once.
    int logSink = 0;
};

ReportState& State() {
    static ReportState state;
    return state;
}

nlohmann::ordered_json StartLine() {
    nlohmann::ordered_json line;
    line["frame"] = Time::FrameCount();
    return line;
}

// The indent of -1 keeps the whole object on one line, and line breaks inside strings come out
// escaped, so one call gives exactly one line.
void Write(const nlohmann::ordered_json& line) {
    ReportState& state = State();
    if (!state.writer) return;
    // Text from the game may hold broken UTF-8; the report must stay valid JSON regardless.
    state.writer(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void OnLogLine(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info) return;
    nlohmann::ordered_json line = StartLine();
    line["log"] = level == LogLevel::Error ? "error" : "warning";
    line["text"] = std::string(text);
    Write(line);
}

// A probe that throws is logged and then counts as no player, so ReportEnd can go on.
std::optional<nlohmann::json> ProbePlayer() {
    ReportState& state = State();
    if (!state.playerProbe) return std::nullopt;
    // The end line must be written even when the game is in a broken state.
    try {
        return state.playerProbe();
    } catch (const std::exception& e) {
        Log::Error(std::string("RunReport::the player probe failed: ") + e.what());
    } catch (...) {
        Log::Error("RunReport::the player probe failed");
    }
    return std::nullopt;
}

}  // namespace

void RunReport::Begin(LineWriter writer) {
    // Removes the sink of an earlier Begin, which would otherwise report each warning a second
    // time. The player probe is left alone, so it may be set before or after Begin.
    Stop();
    ReportState& state = State();
    state.writer = std::move(writer);
    state.scene.reset();
    state.logSink = Log::AddSink(OnLogLine);
}

void RunReport::BeginOnStandardOutput() {
    Begin([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
}

void RunReport::Stop() {
    ReportState& state = State();
    if (state.logSink != 0) Log::RemoveSink(state.logSink);
    state.logSink = 0;
    state.writer = nullptr;
}

bool RunReport::IsActive() { return static_cast<bool>(State().writer); }

void RunReport::ReportScene(std::string_view name) {
    State().scene = std::string(name);
    if (!IsActive()) return;
    nlohmann::ordered_json line = StartLine();
    line["scene"] = std::string(name);
    Write(line);
}

void RunReport::FollowScenes(SceneManager& scenes) {
    // The handler captures nothing and ReportScene checks for a writer itself, so the subscription
    // can stay through a Stop and serve the next Begin.
    scenes.activeSceneChanged.Subscribe([](const Scene&, const Scene& active) { ReportScene(active.name); });
}

void RunReport::ReportEvent(std::string_view name, const nlohmann::json& args) {
    if (!IsActive()) return;
    nlohmann::ordered_json line = StartLine();
    line["event"] = std::string(name);
    line["args"] = args;
    Write(line);
}

void RunReport::ReportAnalytics(std::string_view name, const nlohmann::json& params) {
    if (!IsActive()) return;
    nlohmann::ordered_json line = StartLine();
    line["analytics"] = std::string(name);
    line["params"] = params;
    Write(line);
}

void RunReport::ReportUi(const nlohmann::json& elements) {
    if (!IsActive()) return;
    nlohmann::ordered_json line = StartLine();
    line["ui"] = elements;
    Write(line);
}

void RunReport::SetPlayerProbe(PlayerProbe probe) { State().playerProbe = std::move(probe); }

void RunReport::ReportEnd() {
    if (!IsActive()) return;
    std::optional<nlohmann::json> player = ProbePlayer();
    nlohmann::ordered_json line = StartLine();
    line["end"] = true;
    // An absent scene or player becomes an explicit null, so both keys are present in every end
    // line.
    line["scene"] = State().scene ? nlohmann::ordered_json(*State().scene) : nlohmann::ordered_json(nullptr);
    line["player"] = player ? nlohmann::ordered_json(*player) : nlohmann::ordered_json(nullptr);
    Write(line);
}

}  // namespace gv
