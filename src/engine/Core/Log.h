#pragma once
// The engine log. Lines go to standard error and to every installed sink (the headless run report,
// the crash-report log of the game, tests that check what was logged).

#include <functional>
#include <string>
#include <string_view>

namespace gv {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Standard error gets only warnings and errors unless verbose.
    static void SetVerbose(bool verbose);
    static void SetQuiet(bool quiet);
};

}  // namespace gv
