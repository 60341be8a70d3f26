#pragma once
// The game's logging front end. Every line goes to the engine log as class name + "::" + message,
// and, once crash reporting is ready, to the crash-report log as well (warnings and errors with a
// "Warning: " or "Error: " prefix), so that field reports carry the same lines a developer sees.
//
// Crash reporting is ready when the installed readiness test says so; until one is installed it is
// not. The analytics front end installs both the test and the sink when it is created.

#include <functional>
#include <string>
#include <string_view>

#include "game/Common/TypeNames.h"

class GVDebug {
public:
    using ReadinessTest = std::function<bool()>;
    using CrashReportSink = std::function<void(std::string_view line)>;

    // Context: any object; only the simple name of its class is written.
    template <class T>
    static void Log(const T& context, std::string_view message) {
        LogInfoLine(SimpleTypeNameOf(context), message);
    }
    template <class T>
    static void LogWarning(const T& context, std::string_view message) {
        LogWarningLine(SimpleTypeNameOf(context), message);
    }
    template <class T>
    static void LogError(const T& context, std::string_view message) {
        LogErrorLine(SimpleTypeNameOf(context), message);
    }
    // The form that names a type instead of an object: writes the type's full name.
    template <class T>
    static void LogError(std::string_view message) {
        LogErrorLine(FullTypeName<T>(), message);
    }

    // The lines themselves, for callers that already hold the class name.
    static void LogInfoLine(std::string_view className, std::string_view message);
    static void LogWarningLine(std::string_view className, std::string_view message);
    static void LogErrorLine(std::string_view className, std::string_view message);

    // An empty function uninstalls (the test then answers false, the sink drops lines).
    static void SetCrashReportReadiness(ReadinessTest test);
    static void SetCrashReportSink(CrashReportSink sink);
    static bool IsCrashReportReady();

private:
    static std::string Line(std::string_view className, std::string_view message);
    static void ToCrashReport(std::string_view prefix, const std::string& line);
};
