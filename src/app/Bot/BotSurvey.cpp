/*
 * Plays a list of bot runs as child processes of this same executable and collects the JSON report
 * each one prints last. Entries are queued with Add, then Run keeps up to `jobs` children going,
 * each writing its standard output into a pipe of its own. When a child exits, Run drains its
 * pipe, parses the last line and stores the result in the entry. FinishedCount and Table read
 * those stored reports, so call them after Run.
 */
#include "app/Bot/BotSurvey.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iomanip>
#include <map>
#include <sstream>

namespace gv {

namespace {

// A child that has not been collected yet: `entry` is its index in m_entries, and `output` is the
// read end of its pipe, which Drain closes.
struct Running {
    size_t entry = 0;
    int output = -1;
    std::string text;
};

// Returns the child's pid and puts the read end of its pipe in `output`. On failure it returns -1,
// leaves `output` as it was and keeps no descriptor open.
pid_t Start(const std::vector<std::string>& arguments, int& output) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    std::vector<std::string> all{"grimvale", "bot"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        dup2(channel[1], STDOUT_FILENO);
        close(channel[1]);
        execv("/proc/self/exe", argv.data());
        // Reached when execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent, and with nothing printed the entry's report ends up null.
        _exit(127);
    }
    // The parent must drop its write end, or Drain would wait for an end of file that cannot come.
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        return -1;
    }
    output = channel[0];
    return child;
}

// Reads what the process printed until it closes its output.
void Drain(Running& running) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(running.output, buffer, sizeof buffer);
        if (got > 0) {
            running.text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(running.output);
}

// For "a\nb\n" the last character that is not a line break is at 2 and the newline before it at 1,
// so the answer is "b". Text with nothing but line breaks gives an empty string.
std::string LastLine(const std::string& text) {
    const size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return {};
    const size_t newline = text.rfind('\n', end);
    const size_t start = newline == std::string::npos ? 0 : newline + 1;
    return text.substr(start, end + 1 - start);
}

std::string Cell(const nlohmann::json& report, const char* key) {
    if (!report.is_object() || !report.contains(key)) return "-";
    const nlohmann::json& value = report[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
    if (value.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value.get<double>());
        return text;
    }
    return value.dump();
}

}  // namespace

void BotSurvey::Add(std::string label, std::vector<std::string> arguments) {
    m_entries.push_back({std::move(label), std::move(arguments), nullptr});
}

bool BotSurvey::Run(int jobs) {
    std::map<pid_t, Running> running;
    size_t next = 0;
    bool started = true;
    while (next < m_entries.size() || !running.empty()) {
        while (next < m_entries.size() && static_cast<int>(running.size()) < jobs) {
            Running run{next, -1, {}};
            const pid_t child = Start(m_entries[next].arguments, run.output);
            // Moving on before the check means an entry that could not be started keeps its null
            // report and is not tried again.
            ++next;
            if (child < 0) {
                started = false;
                continue;
            }
            running.emplace(child, std::move(run));
        }
        if (running.empty()) continue;
        // Each run prints one short line at its very end; reading it after the process is gone
        // cannot block, since the line fits in the pipe.
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) {
            if (errno == EINTR) continue;
            break;
        }
        auto found = running.find(done);
        if (found == running.end()) continue;
        Drain(found->second);
        nlohmann::json& report = m_entries[found->second.entry].report;
        // The last argument makes bad JSON come back as a discarded value instead of an exception;
        // it is then stored as null, which the readers test with is_object.
        report = nlohmann::json::parse(LastLine(found->second.text), nullptr, false);
        if (report.is_discarded()) report = nullptr;
        running.erase(found);
    }
    return started;
}

int BotSurvey::FinishedCount() const {
    int finished = 0;
    for (const Entry& entry : m_entries) {
        if (entry.report.is_object() && entry.report.value("finished", false)) ++finished;
    }
    return finished;
}

std::string BotSurvey::Table(double seconds, int jobs) const {
    std::ostringstream table;
    table << std::left << std::setw(8) << "level" << std::setw(20) << "module" << std::setw(10) << "finished"
          << std::setw(8) << "frames" << std::setw(8) << "deaths" << std::setw(9) << "seconds" << "cause\n";
    for (const Entry& entry : m_entries) {
        const nlohmann::json& report = entry.report;
        std::string cause;
        if (!report.is_object()) {
            cause = "the bot printed no report";
        } else if (report.contains("stuck") && report["stuck"].is_object()) {
            cause = report["stuck"].value("cause", "");
        }
        // The added space keeps a label of eight or more characters apart from the module column.
        table << std::left << std::setw(8) << entry.label + " " << std::setw(20) << Cell(report, "module") << std::setw(10)
              << Cell(report, "finished") << std::setw(8) << Cell(report, "frames") << std::setw(8)
              << Cell(report, "deaths") << std::setw(9) << Cell(report, "seconds") << cause << "\n";
    }
    const int total = static_cast<int>(m_entries.size());
    const int finished = FinishedCount();
    table << std::fixed << std::setprecision(1) << "finished " << finished << " of " << total << " ("
          << (total > 0 ? 100.0 * finished / total : 0.0) << "%) in " << seconds << " s with " << jobs << " jobs\n";
    return table.str();
}

}  // namespace gv
