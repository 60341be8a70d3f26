/*
 * Plays one level with the bot and reports how it went. Play forks a child that runs the search,
 * waits for it, and then reads the outcome from shared memory, so a crash of the game costs one
 * result and not the calling process. A found script is run again by the program's own executable;
 * a search that got stuck is turned into a sentence and a progress script instead. The temporary
 * work folder holds the files passed between these steps, so it has to outlive them.
 */
#include "app/Bot/BotRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/Bot/BotSimulation.h"
#include "app/Bot/NavigationField.h"
#include "engine/Core/World.h"
#include "engine/Platform/AtomicFile.h"
#include "game/Generator/GeneratorPresets.h"

namespace gv {

namespace {

namespace fs = std::filesystem;

// The replay runs this many frames past the moment the search saw the exit.
constexpr int64_t kReplayFramesAfterExit = 30;

// mkdtemp replaces the X's in place, so the pattern's own buffer becomes the name of the new
// folder and must end in these six X's. Empty when the folder could not be made.
std::string MakeTemporaryFolder(const char* purpose) {
    std::string pattern = (fs::temp_directory_path() / (std::string("grimvale-bot-") + purpose + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The empty name that MakeTemporaryFolder gives on failure is ignored, and the error_code overload
// reports a failed removal without throwing.
void RemoveFolder(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// Retries when a signal interrupts the wait. Exit statuses run from 0 to 255, so -1 can stand for
// a child that was killed or could not be waited for.
int WaitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// For a map the file name alone (maps/cave.json gives cave.json), for a generated level the module
// the presets hold, so the world must already contain them. Empty when there is none.
std::string ModuleName(World& world, const BotTarget& target) {
    if (target.IsMap()) return fs::path(target.mapFile).filename().string();
    const GeneratorPresets* presets = world.FindObjectOfType<GeneratorPresets>();
    if (presets && presets->currentModule()) return presets->currentModule()->name;
    return {};
}

// Cuts the text to size - 1 characters and ends it itself, because strncpy leaves no terminator
// when the text fills the buffer. size must be at least 1.
void CopyText(char* into, size_t size, const std::string& text) {
    std::strncpy(into, text.c_str(), size - 1);
    into[size - 1] = '\0';
}

// How a person replays a script: a generated level straight away, a map from a data folder that
// holds a copy of it.
std::string ReplayLine(const BotTarget& target, const std::string& script) {
    if (!target.IsMap()) return "grimvale " + target.ReplayArguments(script, {});
    return "copy the map to DATA/" + target.MapPathInDataFolder() + ", then grimvale " +
           target.ReplayArguments(script, "DATA");
}

// Rounds to the nearest multiple of step: 12.3456 with step 0.1 is 123.456 steps, so 123 of them,
// so 12.3.
double Rounded(double value, double step) { return std::round(value / step) * step; }

}  // namespace

BotRunResult BotRun::Play(const BotRunOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    BotRunResult result;
    const std::string work = MakeTemporaryFolder("run");
    // Without a requested file the script goes into the work folder and is deleted with it, which
    // is why result.script and result.replay stay empty then.
    const std::string script = options.scriptFile.empty() ? work + "/run.input" : options.scriptFile;
    SearchMemory memory;
    if (work.empty() || !memory.valid()) {
        result.cause = "no temporary folder or shared memory for the search";
        return result;
    }
    // Empties the stdio buffers before the fork; otherwise parent and child would each hold a copy
    // of pending output and could print it twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        BotSearch::FollowParent();
        const int status = SearchInChild(options, work, script, memory);
        std::fflush(nullptr);
        // _exit skips the destructors and exit handlers that the child merely inherited from the
        // parent.
        _exit(status);
    }
    const int searchResult = child < 0 ? -1 : WaitFor(child);

    const SearchOutcome& outcome = memory.outcome();
    result.module = outcome.module;
    // Found is exit status 0, which an ordinary exit gives too, so the flag that Finish sets in
    // shared memory has to agree with it.
    result.found = outcome.finished && searchResult == static_cast<int>(BotSearch::Result::Found);
    result.frames = outcome.frames;
    result.deaths = outcome.deaths;
    result.framesSimulated = memory.counters().framesSimulated;
    result.stuck = memory.best();
    if (result.found) {
        // With replay off the search's word is enough. A failed replay leaves found set, so the
        // script is still reported below, but the run does not count as finished.
        result.finished = !options.replay || ReplayReachesExit(options.target, script, outcome.frames, work + "/replay");
        if (!result.finished) result.cause = "the script found does not reach the exit when replayed";
    } else if (searchResult == BotSearch::kCannotPlay) {
        result.cause = outcome.error;
    } else if (searchResult < 0 || searchResult == static_cast<int>(BotSearch::Result::Aborted)) {
        result.cause = "the search process failed";
    } else {
        result.cause = DescribeStuck(result.stuck, searchResult, result.framesSimulated, options.limits);
    }
    if (result.found && !options.scriptFile.empty()) {
        result.script = options.scriptFile;
        result.replay = ReplayLine(options.target, options.scriptFile);
    } else if (!result.found && !options.scriptFile.empty()) {
        // Beside the script that was asked for: the run to where the bot got stuck.
        std::string progress;
        // runs/a.input becomes runs/a.stuck.input, which keeps a stuck run apart from a script
        // that reaches the exit.
        const std::string stuckScript = fs::path(options.scriptFile).replace_extension(".stuck.input").string();
        // The progress script exists only once NoteProgress has written it. If reading or writing
        // fails, script and replay stay empty.
        if (AtomicFile::Read(work + "/" + BotSearch::kProgressScript, progress) &&
            AtomicFile::Write(stuckScript, "# the bot's run to the spot nearest to the exit (" + result.cause + ")\n# replay: " +
                                               ReplayLine(options.target, stuckScript) + "\n" + progress)) {
            result.script = stuckScript;
            result.replay = ReplayLine(options.target, stuckScript);
        }
    }
    RemoveFolder(work);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

// Runs in the forked child, so its results reach Play only through shared memory, files and the
// exit status. The texts go into fixed arrays there, because a std::string could point into this
// process's own heap.
int BotRun::SearchInChild(const BotRunOptions& options, const std::string& workFolder, const std::string& script,
                          SearchMemory& memory) {
    SearchOutcome& outcome = memory.outcome();
    BotSimulation simulation;
    std::string error;
    if (!simulation.Open(options.target, workFolder + "/data", error)) {
        CopyText(outcome.error, sizeof outcome.error, error);
        return BotSearch::kCannotPlay;
    }
    // Copied before the level is measured, so the module is reported even for a level that cannot
    // be searched.
    CopyText(outcome.module, sizeof outcome.module, ModuleName(simulation.world(), options.target));
    std::optional<NavigationField> field = BotSearch::MeasureLevel(simulation, memory, error);
    if (!field) {
        CopyText(outcome.error, sizeof outcome.error, error);
        return BotSearch::kCannotPlay;
    }
    BotSearchSetup setup{options.target, options.limits, script,
                         "played by grimvale bot on " + options.target.Describe() + "\nreplay: " +
                             ReplayLine(options.target, script),
                         workFolder};
    BotSearch search(simulation, *field, memory, std::move(setup));
    return static_cast<int>(search.Run());
}

// Starts the same executable as the play command and looks for the exit in its event output. True
// needs exit status 0 and an OnLevelEnded line; a failure on the way, from placing the map to
// reading the report, counts as not reached.
bool BotRun::ReplayReachesExit(const BotTarget& target, const std::string& script, int64_t frames,
                               const std::string& dataFolder) {
    const std::string report = dataFolder + ".jsonl";
    std::vector<std::string> arguments{"grimvale", "--data-dir", dataFolder, "--frames",
                                       std::to_string(frames + kReplayFramesAfterExit)};
    std::string error;
    if (target.IsMap() && !target.PlaceMapIn(dataFolder, error)) return false;
    for (const std::string& argument : target.ReplayArgumentList(script, {})) arguments.push_back(argument);
    std::vector<char*> argv;
    // argv points into the strings, so the list must be complete by now: another push_back could
    // move them.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int none = open("/dev/null", O_WRONLY);
        // 127 is the shell's status for a command that could not be run; the parent treats every
        // status but 0 alike.
        if (out < 0 || none < 0) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(none, STDERR_FILENO);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    if (child < 0 || WaitFor(child) != 0) return false;
    std::string text;
    if (!AtomicFile::Read(report, text)) return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON gives a discarded value, which is no
        // object, so other output among the events is passed over.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("event", "") == "OnLevelEnded") return true;
    }
    return false;
}

// Builds the cause from the best spot in shared memory, for example: nearest to the exit at (12.3,
// 4), 17 cells away, at frame 850; 3 of 20 moves from there die (Spikes); search budget of 400000
// frames spent. A status other than OutOfBudget gets the other ending.
std::string BotRun::DescribeStuck(const SearchProgress& stuck, int searchResult, int64_t framesSimulated,
                                  const BotSearchLimits& limits) {
    std::ostringstream text;
    text << "nearest to the exit at (" << Rounded(stuck.position.x, 0.1) << ", " << Rounded(stuck.position.y, 0.1)
         << "), " << stuck.distance << " cells away, at frame " << stuck.frame;
    if (stuck.killed > 0) {
        text << "; " << stuck.killed << " of " << stuck.tries << " moves from there die";
        if (stuck.killer[0] != '\0') text << " (" << stuck.killer << ")";
    }
    if (searchResult == static_cast<int>(BotSearch::Result::OutOfBudget)) {
        text << "; search budget of " << limits.frameBudget << " frames spent";
    } else {
        text << "; every spot reachable without dying was tried (" << framesSimulated << " frames)";
    }
    return text.str();
}

// One JSON object per run, identified by map file or by level and seed. An unfinished run has
// frames 0 and an object in stuck; a finished one has stuck null. script and replay are left out
// when empty, so readers must test for them.
nlohmann::json BotRunResult::ToJson(const BotTarget& target) const {
    nlohmann::json line;
    if (target.IsMap()) {
        line["map"] = target.mapFile;
    } else {
        line["level"] = target.level.value_or(0);
        line["seed"] = target.seed;
    }
    line["module"] = module;
    line["finished"] = finished;
    line["frames"] = finished ? frames : 0;
    line["deaths"] = deaths;
    if (finished) {
        line["stuck"] = nullptr;
    } else {
        line["stuck"] = {{"x", Rounded(stuck.position.x, 0.01)},
                         {"y", Rounded(stuck.position.y, 0.01)},
                         {"frame", stuck.frame},
                         {"distance", stuck.distance},
                         {"cause", cause}};
    }
    if (!script.empty()) line["script"] = script;
    if (!replay.empty()) line["replay"] = replay;
    line["searched"] = framesSimulated;
    line["seconds"] = Rounded(seconds, 0.01);
    return line;
}

}  // namespace gv
