/*
 * Sends each log line to standard error, subject to the verbose and quiet flags, and then to the
 * installed sinks, which get every level whatever the flags say. All of it shares one process-wide
 * state.
 */
#include "engine/Core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace gv {

namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool verbose = false;
    bool quiet = false;
    bool writing = false;  // a sink that logs must not recurse forever
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (!state.quiet && (state.verbose || level != LogLevel::Info)) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    // A line logged from inside a sink has been through the standard error step by now, but
    // reaches no sink.
    if (state.writing) return;
    state.writing = true;
    for (size_t i = 0; i < state.sinks.size(); ++i) state.sinks[i].second(level, text);
    state.writing = false;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    state.sinks.emplace_back(state.nextId, std::move(sink));
    // Ids count up and are not reused, so an old id cannot remove a newer sink.
    return state.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetVerbose(bool verbose) { State().verbose = verbose; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace gv
