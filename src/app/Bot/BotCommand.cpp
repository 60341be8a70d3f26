// `grimvale bot`: a bot plays a level through the real game with the player's controls and writes
// the input script it played. One level (--level N [--seed S], or --map FILE) prints one JSON line;
// --survey FROM..TO and --maps FOLDER run it over many levels at once and print a table.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/Bot/BotRun.h"
#include "app/Bot/BotSearch.h"
#include "app/Bot/BotSurvey.h"
#include "app/Command.h"
#include "app/OptionChecks.h"
#include "engine/Core/ShownText.h"
#include "game/GVData/ProgressBounds.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Exit status for refused arguments, distinct from the 1 that RunSurvey returns.
constexpr int kBadArguments = 2;
constexpr int kMaxLevel = GVData::ProgressBounds::kMaxGeneratedLevel;
// Years of play at 60 frames a second: any longer run or search is a typing slip.
constexpr int64_t kMaxFrames = int64_t{1} << 40;
constexpr int64_t kMaxJobs = 1024;

// Writes to the error stream, so standard output carries only the JSON line or the table. Returns
// the exit status so that callers can refuse and leave in one statement.
int BadArguments(const std::string& message) {
    std::fprintf(stderr, "grimvale bot: %s\n", message.c_str());
    return kBadArguments;
}

// "FROM..TO", both ends included.
bool ParseRange(const std::string& text, int& from, int& to) {
    // For "3..10" the dots are at 1, and each number must use up its whole side. "3x..10" is
    // refused because stoi stops after one character while the dots are at 2. Empty sides and
    // numbers too large for an int throw and are caught below. The outputs may already be changed
    // when this returns false.
    const size_t dots = text.find("..");
    if (dots == std::string::npos) return false;
    try {
        size_t used = 0;
        from = std::stoi(text.substr(0, dots), &used);
        if (used != dots) return false;
        const std::string end = text.substr(dots + 2);
        to = std::stoi(end, &used);
        if (used != end.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    // With from <= to, the one upper limit bounds both ends. Equal ends are allowed and mean a
    // single level.
    return from >= 0 && to >= from && to <= kMaxLevel;
}

// Configure must run before Run: it binds the options to the members, which parsing fills in, and
// keeps the parser that Run asks which options were given. The object has to stay in place from
// binding to parsing.
class BotCommand : public Command {
public:
    const char* Name() const override { return "bot"; }
    const char* Description() const override {
        return "A bot plays a level through the real game and writes the input script it played";
    }
    void Configure(CLI::App& command) override {
        // Kept for count(), which tells an option that was given from a default: --level 0 leaves
        // m_level just as it was.
        m_command = &command;
        command.add_option("--level", m_level, "Play generated level N")->check(OptionChecks::WholeNumber(0, kMaxLevel));
        command.add_option("--seed", m_seed, "Seed of the generated level (default: the level number)")
            ->check(OptionChecks::WholeNumber(INT32_MIN, INT32_MAX));
        command.add_option("--map", m_map, "Play this map file");
        command.add_option("--out", m_out,
                           "The input script to write (with --survey or --maps: the folder for the scripts)");
        command.add_option("--frames", m_limits.runFrames, "Longest run the bot may play, in frames")
            ->check(OptionChecks::WholeNumber(1, kMaxFrames));
        command.add_option("--budget", m_limits.frameBudget, "Frames the bot may simulate while searching")
            ->check(OptionChecks::WholeNumber(1, kMaxFrames));
        command.add_option("--survey", m_survey, "Play generated levels FROM..TO (seed = level) and print a table");
        command.add_option("--maps", m_maps, "Play every map file of the folder and print a table");
        // A search handed over to a fresh process of the game: internal, not for people.
        command.add_option("--resume", m_resume)->group("");
        command.add_option("--jobs", m_jobs, "Levels played at once by --survey and --maps (default: every core)")
            ->check(OptionChecks::WholeNumber(1, kMaxJobs));
    }

    int Run() override {
        // Comes before the target checks, since a resumed search names no level, map, survey or
        // folder and would be refused by them.
        if (!m_resume.empty()) return BotSearch::Resume(m_resume);
        // The level is counted by its presence because 0 is a valid level. The others are counted
        // by their text, so an empty value is the same as not giving the option.
        const int targets = int(m_command->count("--level") > 0) + int(!m_map.empty()) + int(!m_survey.empty()) +
                            int(!m_maps.empty());
        if (targets != 1) return BadArguments("give exactly one of --level N, --map FILE, --survey FROM..TO, --maps FOLDER");
        // A survey sets each level's seed itself and a map file takes none, so a seed given with
        // either is refused rather than ignored.
        if (m_command->count("--seed") > 0 && m_command->count("--level") == 0) {
            return BadArguments("--seed goes with --level");
        }
        if (m_command->count("--jobs") > 0 && m_survey.empty() && m_maps.empty()) {
            return BadArguments("--jobs goes with --survey or --maps");
        }
        if (!m_survey.empty()) return Survey();
        if (!m_maps.empty()) return Maps();
        return PlayOne();
    }

private:
    int PlayOne() {
        BotRunOptions options;
        if (!m_map.empty()) {
            std::error_code error;
            // The overload with an error code turns a failed lookup into false instead of an
            // exception.
            if (!fs::is_regular_file(m_map, error)) return BadArguments("--map " + m_map + ": no such file");
            options.target.mapFile = m_map;
        } else {
            options.target.level = m_level;
            // Without --seed, level 7 is played with seed 7, the same pairing a survey uses.
            options.target.seed = m_command->count("--seed") > 0 ? m_seed : m_level;
        }
        options.scriptFile = m_out;
        options.limits = m_limits;
        const BotRunResult result = BotRun::Play(options);
        std::cout << result.ToJson(options.target).dump() << "\n" << std::flush;
        // The status is 0 whatever the bot achieved; the outcome is only in the JSON line.
        return 0;
    }

    // The options every run of a survey shares.
    std::vector<std::string> SharedArguments() const {
        std::vector<std::string> arguments;
        // Only options that were given are passed on, so otherwise each run keeps its own
        // defaults.
        if (m_command->count("--frames") > 0) arguments.insert(arguments.end(), {"--frames", std::to_string(m_limits.runFrames)});
        if (m_command->count("--budget") > 0) arguments.insert(arguments.end(), {"--budget", std::to_string(m_limits.frameBudget)});
        return arguments;
    }

    bool PrepareOutFolder() const {
        if (m_out.empty()) return true;
        std::error_code error;
        // This error is not examined, because the next call decides: an existing folder is fine,
        // and a path that is a file or could not be made gives false.
        fs::create_directories(m_out, error);
        return fs::is_directory(m_out, error);
    }

    int Jobs() const {
        if (m_command->count("--jobs") > 0) return m_jobs;
        // The library may report 0 cores when it cannot tell, so at least one job is used.
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }

    int RunSurvey(BotSurvey& survey) const {
        const auto started = std::chrono::steady_clock::now();
        const int jobs = Jobs();
        // The table is printed even when this is false; only the exit status changes.
        const bool started_all = survey.Run(jobs);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << survey.Table(seconds, jobs) << std::flush;
        return started_all ? 0 : 1;
    }

    int Survey() {
        int from = 0;
        int to = 0;
        if (!ParseRange(m_survey, from, to)) {
            return BadArguments("--survey '" + ShownText(m_survey) + "': expected FROM..TO with 0 <= FROM <= TO <= " +
                                std::to_string(kMaxLevel));
        }
        if (!PrepareOutFolder()) return BadArguments("--out " + m_out + ": cannot make the folder");
        BotSurvey survey;
        for (int level = from; level <= to; ++level) {
            // Each run is described by the options of this same command. With --survey 3..5 --out
            // runs, the second run becomes --level 4 --seed 4 --out runs/level-4.input.
            std::vector<std::string> arguments{"--level", std::to_string(level), "--seed", std::to_string(level)};
            if (!m_out.empty()) {
                arguments.insert(arguments.end(), {"--out", (fs::path(m_out) / ("level-" + std::to_string(level) + ".input")).string()});
            }
            for (const std::string& shared : SharedArguments()) arguments.push_back(shared);
            survey.Add(std::to_string(level), std::move(arguments));
        }
        return RunSurvey(survey);
    }

    int Maps() {
        std::error_code error;
        if (!fs::is_directory(m_maps, error)) return BadArguments("--maps " + m_maps + ": no such folder");
        if (!PrepareOutFolder()) return BadArguments("--out " + m_out + ": cannot make the folder");
        std::vector<fs::path> files;
        // If the folder cannot be opened, the iterator starts at its end, so the command stops at
        // the message about no .map files.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_maps, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".map") files.push_back(entry.path());
        }
        // Directory order is unspecified; sorting adds the runs in the same order each time.
        std::sort(files.begin(), files.end());
        if (files.empty()) return BadArguments("--maps " + m_maps + ": no .map files there");
        BotSurvey survey;
        for (const fs::path& file : files) {
            std::vector<std::string> arguments{"--map", file.lexically_normal().string()};
            if (!m_out.empty()) {
                // The ending is appended as text, so only ".map" is lost from the name:
                // cave.v2.map gives cave.v2.input.
                arguments.insert(arguments.end(), {"--out", (fs::path(m_out) / file.stem()).string() + ".input"});
            }
            for (const std::string& shared : SharedArguments()) arguments.push_back(shared);
            survey.Add(file.stem().string(), std::move(arguments));
        }
        return RunSurvey(survey);
    }

    CLI::App* m_command = nullptr;
    int m_level = 0;
    int32_t m_seed = 0;
    std::string m_map;
    std::string m_out;
    std::string m_survey;
    std::string m_maps;
    std::string m_resume;
    int m_jobs = 1;
    // Keeps its own defaults for whichever of --frames and --budget is not given.
    BotSearchLimits m_limits;
};

}  // namespace

std::unique_ptr<Command> MakeBotCommand() { return std::make_unique<BotCommand>(); }

}  // namespace gv
