/*
 * Runs the bot as a child process and turns the last line it prints into a Result. Start makes a
 * temporary file, forks, and points the child's standard output at the file; Poll or Wait reaps
 * the child, and Collect then reads, deletes and parses the report. A positive m_child marks a
 * check in progress, so one object runs one check at a time. The executable and the search budget
 * are shared by all checks and are read when a check starts.
 */
#include "game/Bot/BotCheck.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// On Linux this path leads to the program now running, so by default the bot comes from the same
// binary as the caller.
std::string& Executable() {
    static std::string path = "/proc/self/exe";
    return path;
}

// Skips the line ends at the tail, then cuts after the newline before them: "log\n{}\r\n" gives
// "{}". Output printed ahead of the report therefore does no harm, and text of nothing but line
// ends gives an empty string.
std::string LastLine(const std::string& text) {
    const size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return {};
    const size_t newline = text.rfind('\n', end);
    const size_t start = newline == std::string::npos ? 0 : newline + 1;
    return text.substr(start, end + 1 - start);
}

int64_t& SearchBudget() {
    static int64_t frames = 0;
    return frames;
}

}  // namespace

BotCheck::~BotCheck() { Cancel(); }

void BotCheck::SetExecutable(std::string path) { Executable() = std::move(path); }

void BotCheck::SetSearchBudget(int64_t frames) { SearchBudget() = frames; }

bool BotCheck::Start(const std::string& mapFile, const std::string& scriptFile) {
    if (running()) return false;
    std::string pattern = (std::filesystem::temp_directory_path() / "grimvale-botcheck-XXXXXX").string();
    // mkstemp creates the file and replaces the X's in place, so pattern holds the real name only
    // after this call.
    const int report = mkstemp(pattern.data());
    if (report < 0) return false;
    m_reportFile = pattern;
    std::vector<std::string> arguments{"grimvale", "bot", "--map", mapFile};
    if (!scriptFile.empty()) arguments.insert(arguments.end(), {"--out", scriptFile});
    if (SearchBudget() > 0) arguments.insert(arguments.end(), {"--budget", std::to_string(SearchBudget())});
    // These pointers lead into the strings of arguments, which must not change from here on. execv
    // needs the closing null, and the list is built before the fork because allocating in the
    // child is not exec-safe.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string executable = Executable();
    // Only exec-safe calls between fork and exec: the game may run other threads.
    const pid_t child = fork();
    if (child == 0) {
        const int none = open("/dev/null", O_RDWR);
        if (none >= 0) {
            dup2(none, STDIN_FILENO);
            dup2(none, STDERR_FILENO);
        }
        dup2(report, STDOUT_FILENO);
        execv(executable.c_str(), argv.data());
        // Reached only when execv fails; Collect takes the nonzero code as a bot that did not run.
        // _exit skips the exit handlers and stream buffers copied from the parent.
        _exit(127);
    }
    close(report);
    if (child < 0) {
        std::filesystem::remove(m_reportFile);
        return false;
    }
    m_child = child;
    return true;
}

std::optional<BotCheck::Result> BotCheck::Poll() {
    if (!running()) return std::nullopt;
    int status = 0;
    const pid_t done = waitpid(m_child, &status, WNOHANG);
    if (done == 0) return std::nullopt;
    // An interrupted call says nothing about the child, so the check stays open for the next poll.
    // Other failures go to Collect as -1.
    if (done < 0 && errno == EINTR) return std::nullopt;
    return Collect(done < 0 ? -1 : status);
}

BotCheck::Result BotCheck::Wait() {
    if (!running()) return Result{false, false, 0, 0, "no bot check was started"};
    int status = 0;
    pid_t done = -1;
    do {
        done = waitpid(m_child, &status, 0);
    } while (done < 0 && errno == EINTR);
    return Collect(done < 0 ? -1 : status);
}

void BotCheck::Cancel() {
    if (!running()) return;
    kill(m_child, SIGTERM);
    int status = 0;
    // Waiting after the signal reaps the child, so no zombie is left, but the call blocks until
    // the process has ended.
    while (waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
    }
    m_child = -1;
    std::error_code ignored;
    std::filesystem::remove(m_reportFile, ignored);
}

BotCheck::Result BotCheck::Collect(int status) {
    m_child = -1;
    Result result;
    std::ifstream in(m_reportFile, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::error_code ignored;
    std::filesystem::remove(m_reportFile, ignored);
    // With exceptions turned off, bad or empty text gives a discarded value, which fails the
    // is_object test below.
    const nlohmann::json report = nlohmann::json::parse(LastLine(text), nullptr, false);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !report.is_object()) {
        result.stuck = "the bot could not check the map";
        return result;
    }
    result.ran = true;
    result.finished = report.value("finished", false);
    result.frames = report.value("frames", int64_t{0});
    result.deaths = report.value("deaths", 0);
    if (report.contains("stuck") && report["stuck"].is_object()) {
        const nlohmann::json& stuck = report["stuck"];
        result.stuck = stuck.value("cause", "");
        result.stuckX = stuck.value("x", 0.0f);
        result.stuckY = stuck.value("y", 0.0f);
    }
    return result;
}

BotCheck::Result BotCheck::Run(const std::string& mapFile, const std::string& scriptFile) {
    BotCheck check;
    if (!check.Start(mapFile, scriptFile)) return Result{false, false, 0, 0, "the bot could not be started"};
    return check.Wait();
}
