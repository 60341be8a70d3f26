#include "app/Bot/BotSearch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/Bot/BotSimulation.h"
#include "engine/Platform/AtomicFile.h"

namespace gv {

namespace {

// Spots on a run within this many frames before the character died there are doomed already.
constexpr int kDoomedFrames = 12;
// A jump counts as landed only after this many frames off the ground.
constexpr int kAirborneFrames = 2;
// Waits strung together at one spot, for a hazard's timing.
constexpr int kMaxWaits = 3;
// Frames run after reaching the exit, so that the replay sees the level end.
constexpr int kFramesAfterExit = 2;

bool ReadAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

void WriteAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, bytes, size);
        if (put <= 0) return;
        bytes += put;
        size -= static_cast<size_t>(put);
    }
}

// Waits for a forked search process; its exit status is its Result.
int WaitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

BotSearch::BotSearch(BotSimulation& simulation, const NavigationField& field, SearchMemory& memory,
                     BotSearchLimits limits, std::string scriptFile, std::string scriptHeader)
    : m_simulation(simulation),
      m_field(field),
      m_memory(memory),
      m_limits(limits),
      m_scriptFile(std::move(scriptFile)),
      m_scriptHeader(std::move(scriptHeader)) {}

BotSearch::Result BotSearch::Run() {
    const BotProbe start = m_simulation.Probe();
    m_memory.Visit(start.position, start.onWall ? start.wallSide : 0);
    return Expand(0, 0);
}

void BotSearch::Play(int maneuverIndex, int frames) {
    const Maneuver& maneuver = Maneuver::All()[maneuverIndex];
    const bool held = m_simulation.track().Last().jump;
    for (int k = 0; k < frames; ++k) m_simulation.Step(maneuver.InputAt(k, held));
}

BotSearch::Trial BotSearch::Simulate(int maneuverIndex) {
    const Maneuver& maneuver = Maneuver::All()[maneuverIndex];
    const bool held = m_simulation.track().Last().jump;
    Trial trial;
    Candidate best;
    Candidate edge;
    Candidate lastStable;
    int airborne = 0;
    int k = 0;
    const int64_t framesLeft = m_limits.runFrames - m_simulation.frame();
    const int length = static_cast<int>(std::min<int64_t>(maneuver.length, std::max<int64_t>(framesLeft, 0)));
    for (; k < length; ++k) {
        m_simulation.Step(maneuver.InputAt(k, held));
        if (m_simulation.levelEnded()) {
            trial.finishFrames = k + 1;
            break;
        }
        const BotProbe probe = m_simulation.Probe();
        if (!probe.alive) {
            trial.died = true;
            std::strncpy(trial.killer, m_simulation.lastDeathCause().c_str(), sizeof trial.killer - 1);
            break;
        }
        const Candidate here{maneuverIndex, k + 1, probe.position, probe.onWall ? probe.wallSide : 0,
                             probe.Stable() ? m_field.DistanceAt(probe.position) : NavigationField::kUnreachable};
        if (maneuver.EndsOnLanding()) {
            if (!probe.Stable()) {
                ++airborne;
            } else if (airborne >= kAirborneFrames) {
                best = here;
                break;
            }
            continue;
        }
        if (maneuver.kind == Maneuver::Kind::Wait) {
            if (k + 1 == length && probe.Stable()) best = here;
            continue;
        }
        if (probe.Stable()) {
            if (here.distance < best.distance) best = here;
            lastStable = here;
        } else if (edge.maneuver < 0 && lastStable.maneuver >= 0 && lastStable.frames == k) {
            // The last spot on the ground before running off it: where a jump across would start.
            edge = lastStable;
        }
    }
    m_memory.counters().framesSimulated += std::min(k + 1, length);
    const int safeFrames = trial.died ? k + 1 - kDoomedFrames : 1 << 30;
    for (const Candidate& candidate : {best, edge}) {
        if (candidate.maneuver < 0 || candidate.distance == NavigationField::kUnreachable) continue;
        if (!maneuver.EndsOnLanding() && candidate.frames > safeFrames) continue;
        trial.candidates[trial.count++] = candidate;
    }
    return trial;
}

BotSearch::Trial BotSearch::Try(int maneuverIndex) {
    Trial trial;
    int channel[2];
    if (pipe(channel) != 0) return trial;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Trial result = Simulate(maneuverIndex);
        WriteAll(channel[1], &result, sizeof result);
        _exit(0);
    }
    close(channel[1]);
    if (child < 0 || !ReadAll(channel[0], &trial, sizeof trial)) trial = Trial{};
    close(channel[0]);
    if (child > 0) WaitFor(child);
    return trial;
}

void BotSearch::NoteProgress(int distance, int tries, int killed, const char* killer) {
    SearchProgress& best = m_memory.best();
    if (distance >= best.distance) return;
    best.distance = distance;
    best.position = m_simulation.Probe().position;
    best.frame = m_simulation.frame();
    best.tries = tries;
    best.killed = killed;
    std::strncpy(best.killer, killer, sizeof best.killer - 1);
}

BotSearch::Result BotSearch::Finish(int maneuverIndex, int frames) {
    Play(maneuverIndex, frames);
    for (int k = 0; k < kFramesAfterExit; ++k) m_simulation.Step(BotInput{});
    SearchOutcome& outcome = m_memory.outcome();
    outcome.finished = true;
    outcome.frames = m_simulation.levelEndedFrame();
    outcome.deaths = m_simulation.deaths();
    if (!m_scriptFile.empty()) AtomicFile::Write(m_scriptFile, m_simulation.track().ToScript(m_scriptHeader));
    return Result::Found;
}

BotSearch::Result BotSearch::Expand(int depth, int waits) {
    SearchCounters& counters = m_memory.counters();
    if (counters.framesSimulated >= m_limits.frameBudget) return Result::OutOfBudget;
    ++counters.expansions;

    const int here = m_field.DistanceAt(m_simulation.Probe().position);
    const std::vector<Maneuver>& maneuvers = Maneuver::All();
    std::vector<Candidate> candidates;
    int bestFinish = -1;
    int finishFrames = 1 << 30;
    int killed = 0;
    std::string killer;
    for (int i = 0; i < static_cast<int>(maneuvers.size()); ++i) {
        const Trial trial = Try(i);
        if (trial.finishFrames >= 0 && trial.finishFrames < finishFrames) {
            bestFinish = i;
            finishFrames = trial.finishFrames;
        }
        if (trial.died) {
            ++killed;
            if (killer.empty()) killer = trial.killer;
        }
        for (int c = 0; c < trial.count; ++c) candidates.push_back(trial.candidates[c]);
    }
    NoteProgress(here, static_cast<int>(maneuvers.size()), killed, killer.c_str());
    if (bestFinish >= 0) return Finish(bestFinish, finishFrames);
    if (depth >= m_limits.maxDepth) return Result::NotFound;

    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.frames < b.frames;
    });
    for (const Candidate& candidate : candidates) {
        const bool wait = maneuvers[candidate.maneuver].kind == Maneuver::Kind::Wait;
        if (wait ? waits >= kMaxWaits : !m_memory.Visit(candidate.position, candidate.wallSide)) continue;
        const pid_t child = fork();
        if (child == 0) {
            Play(candidate.maneuver, candidate.frames);
            _exit(static_cast<int>(Expand(depth + 1, wait ? waits + 1 : 0)));
        }
        if (child < 0) return Result::NotFound;
        const int result = WaitFor(child);
        if (result == static_cast<int>(Result::Found)) return Result::Found;
        if (result == static_cast<int>(Result::OutOfBudget)) return Result::OutOfBudget;
        if (m_memory.counters().framesSimulated >= m_limits.frameBudget) return Result::OutOfBudget;
    }
    return Result::NotFound;
}

}  // namespace gv
