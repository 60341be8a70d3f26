/*
 * Builds one line per call, writes it to the engine log and then offers it to the crash-report
 * sink. The sink and the readiness test are process-wide and start empty; a line logged before
 * both are in place reaches the engine log alone and is not kept for later.
 */
#include "game/Common/GVDebug.h"

#include <utility>

#include "engine/Core/Log.h"

namespace {

// Built on first use, so a call made during another file's static initialisation still finds a
// constructed, empty test.
GVDebug::ReadinessTest& Readiness() {
    static GVDebug::ReadinessTest test;
    return test;
}

GVDebug::CrashReportSink& Sink() {
    static GVDebug::CrashReportSink sink;
    return sink;
}

}  // namespace

std::string GVDebug::Line(std::string_view className, std::string_view message) {
    std::string line;
    line.reserve(className.size() + 2 + message.size());
    line.append(className).append("::").append(message);
    return line;
}

void GVDebug::ToCrashReport(std::string_view prefix, const std::string& line) {
    // The test is asked again for each line, so readiness may change at any time. The sink is
    // checked too, since calling an empty std::function throws.
    if (!IsCrashReportReady() || !Sink()) return;
    if (prefix.empty()) {
        Sink()(line);
    } else {
        Sink()(std::string(prefix) + line);
    }
}

void GVDebug::LogInfoLine(std::string_view className, std::string_view message) {
    std::string line = Line(className, message);
    gv::Log::Info(line);
    ToCrashReport({}, line);
}

void GVDebug::LogWarningLine(std::string_view className, std::string_view message) {
    std::string line = Line(className, message);
    gv::Log::Warning(line);
    ToCrashReport("Warning: ", line);
}

void GVDebug::LogErrorLine(std::string_view className, std::string_view message) {
    std::string line = Line(className, message);
    gv::Log::Error(line);
    ToCrashReport("Error: ", line);
}

void GVDebug::SetCrashReportReadiness(ReadinessTest test) { Readiness() = std::move(test); }
void GVDebug::SetCrashReportSink(CrashReportSink sink) { Sink() = std::move(sink); }
bool GVDebug::IsCrashReportReady() { return Readiness() && Readiness()(); }
