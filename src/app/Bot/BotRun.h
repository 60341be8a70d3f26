#pragma once
// One bot run on one level: the search runs in a forked process (and the processes it forks), the
// script it found is then replayed by the play command itself, `grimvale --headless ... --input
// SCRIPT`, and only a replay that reaches the exit counts as finished.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Bot/BotSearch.h"
#include "app/Bot/BotTarget.h"
#include "app/Bot/SearchMemory.h"

namespace gv {

struct BotRunOptions {
    BotTarget target;
    // Where the script goes; empty: a temporary file, removed afterwards.
    std::string scriptFile;
    BotSearchLimits limits;
    // Prove a found script by replaying it headless through the play command.
    bool replay = true;
};

struct BotRunResult {
    bool finished = false;  // the replay reached the exit (or, without replay, the search did)
    bool found = false;     // the search reached the exit
    int64_t frames = 0;
    int deaths = 0;
    std::string module;
    std::string script;     // the script file, when kept
    std::string replay;     // the command line that replays it
    std::string cause;      // why not finished
    SearchProgress stuck;   // the spot nearest to the exit that the search reached
    int64_t framesSimulated = 0;
    double seconds = 0.0;

    nlohmann::json ToJson(const BotTarget& target) const;
};

class BotRun {
public:
    static BotRunResult Play(const BotRunOptions& options);

private:
    static int SearchInChild(const BotRunOptions& options, const std::string& workFolder, const std::string& script,
                             SearchMemory& memory);
    static bool ReplayReachesExit(const BotTarget& target, const std::string& script, int64_t frames,
                                  const std::string& dataFolder);
    static std::string DescribeStuck(const SearchProgress& stuck, int searchResult, int64_t framesSimulated,
                                     const BotSearchLimits& limits);
};

}  // namespace gv
