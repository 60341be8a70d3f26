/*
 * Searches a level for inputs that lead to the exit, using forked processes as saved games. Expand
 * tries the moves in throwaway children through Try and Simulate, sorts the spots reached, and
 * forks a child for each new one that plays the move and expands again, while the parent waits
 * with its own game untouched. One process advances at a time, so they can hand the shared memory
 * along without colliding. Results travel back as exit statuses, and at regular depths HandOver
 * and Resume rebuild the run in a fresh process.
 */
#include "app/Bot/BotSearch.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/Bot/BotSimulation.h"
#include "engine/Core/World.h"
#include "engine/Platform/AtomicFile.h"
#include "game/Player/Player.h"

#include <nlohmann/json.hpp>

namespace gv {

namespace {

// Spots on a run within this many frames before the character died there are doomed already.
constexpr int kDoomedFrames = 12;
// A jump counts as landed only after this many frames off the ground.
constexpr int kAirborneFrames = 2;
// Waits strung together at one spot, for a hazard's timing.
constexpr int kMaxWaits = 5;
// Every this many moves the search goes on in a fresh process.
constexpr int kHandOverDepth = 12;
// Frames run after reaching the exit, so that the replay sees the level end.
constexpr int kFramesAfterExit = 2;

// A pipe may deliver the data in pieces, so this reads on until size bytes are in. False at the
// end of the stream, which is how a child that died before answering shows itself.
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

// Gives up silently on an error: the reader then gets too few bytes and takes the try as empty.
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

// Linux clears this setting in a forked child, so the parent's call does not carry over and each
// child has to ask again.
void BotSearch::FollowParent() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

// m_limits refers to the limits inside m_setup, so m_setup has to stay declared before it, and a
// copied BotSearch would still refer to the first one's limits. The simulation, field and memory
// are borrowed and must outlive the search.
BotSearch::BotSearch(BotSimulation& simulation, const NavigationField& field, SearchMemory& memory,
                     BotSearchSetup setup)
    : m_simulation(simulation), m_field(field), m_memory(memory), m_setup(std::move(setup)), m_limits(m_setup.limits) {}

BotSearch::Result BotSearch::Run() {
    const BotProbe start = m_simulation.Probe();
    // Records the starting spot, so that a move leading back to it can be told from one to a new
    // spot.
    m_memory.Visit(start.position, start.onWall ? start.wallSide : 0, m_field.Stage(), m_simulation.frame(), false);
    // Where the bot got stuck is at least where it started, even when no spot has a way to the exit.
    SearchProgress& best = m_memory.best();
    best.position = start.position;
    best.frame = m_simulation.frame();
    return Expand(Branch{});
}

// Repeats the first frames of a move in this process, to really go where Simulate found a
// candidate in its child. held is read once before the first step, as in Simulate, because the
// inputs must match frame for frame to end at the same spot.
void BotSearch::Play(int maneuverIndex, int frames) {
    const Maneuver& maneuver = Maneuver::All()[maneuverIndex];
    const bool held = m_simulation.track().Last().jump;
    for (int k = 0; k < frames; ++k) m_simulation.Step(maneuver.InputAt(k, held));
}

// Plays one move and picks at most two spots to go on from. A landing move offers its first
// landing, a wait the spot it ends on, and other moves the stable spot nearest to the exit plus
// the last one before running off the ground. It leaves the simulation changed, so Try calls it in
// a child.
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
    // Cuts the move so that the run stays within runFrames: with 10800 allowed and 10790 played, a
    // move of 30 frames runs for 10. At 0 nothing is played and the trial comes back empty.
    const int length = static_cast<int>(std::min<int64_t>(maneuver.length, std::max<int64_t>(framesLeft, 0)));
    for (; k < length; ++k) {
        m_simulation.Step(maneuver.InputAt(k, held));
        if (m_simulation.levelEnded()) {
            // k counts from 0, so k + 1 frames were needed, the number Finish later plays.
            trial.finishFrames = k + 1;
            break;
        }
        const BotProbe probe = m_simulation.Probe();
        if (!probe.alive) {
            trial.died = true;
            // Copies one byte less than the array holds; the array starts as zeros, so the text
            // stays terminated.
            std::strncpy(trial.killer, m_simulation.lastDeathCause().c_str(), sizeof trial.killer - 1);
            break;
        }
        const Candidate here{maneuverIndex, k + 1, probe.position, probe.onWall ? probe.wallSide : 0, m_field.Stage(),
                             probe.Stable() ? m_field.DistanceAt(probe.position) : NavigationField::kUnreachable};
        if (maneuver.EndsOnLanding()) {
            // The character can still be stable on the first frames of a jump, so a stable frame
            // counts as the landing only after two unstable ones.
            if (!probe.Stable()) {
                ++airborne;
            } else if (airborne >= kAirborneFrames) {
                best = here;
                break;
            }
            continue;
        }
        if (maneuver.kind == Maneuver::Kind::Wait) {
            // Only the last frame counts; a wait that ends unstable offers nothing.
            if (k + 1 == length && probe.Stable()) best = here;
            continue;
        }
        if (probe.Stable()) {
            // Strictly less, so among equally near spots the earliest is kept.
            if (here.distance < best.distance) best = here;
            // Stored with frames = k + 1, so on the next step lastStable.frames equals k only if
            // the frame just before was stable. Stable at k = 9 stores 10, and leaving the ground
            // at k = 10 makes that spot the edge.
            lastStable = here;
        } else if (edge.maneuver < 0 && lastStable.maneuver >= 0 && lastStable.frames == k) {
            // The last spot on the ground before running off it: where a jump across would start.
            edge = lastStable;
        }
    }
    // After a break k is the index of the last frame played, after a full loop it equals length;
    // the minimum gives the number of frames played in both cases.
    m_memory.counters().framesSimulated += std::min(k + 1, length);
    // A death on frame 40 (k = 39) gives 28, so spots on the run after frame 28 are dropped.
    // Without a death the limit is too high to matter. Landings need no such test, as a landing
    // ends the move before a death could follow.
    const int safeFrames = trial.died ? k + 1 - kDoomedFrames : 1 << 30;
    for (const Candidate& candidate : {best, edge}) {
        if (candidate.maneuver < 0 || candidate.distance == NavigationField::kUnreachable) continue;
        if (!maneuver.EndsOnLanding() && candidate.frames > safeFrames) continue;
        trial.candidates[trial.count++] = candidate;
    }
    return trial;
}

// Runs Simulate on a forked copy of the game, so this process stays at its spot whatever the move
// does. The result returns as raw bytes through a pipe, which works only while Trial holds plain
// values and no pointers.
BotSearch::Trial BotSearch::Try(int maneuverIndex) {
    Trial trial;
    int channel[2];
    if (pipe(channel) != 0) return trial;
    const pid_t child = fork();
    if (child == 0) {
        FollowParent();
        close(channel[0]);
        const Trial result = Simulate(maneuverIndex);
        WriteAll(channel[1], &result, sizeof result);
        _exit(0);
    }
    // The parent's write end must be closed before reading, or a child that dies without answering
    // would never produce the end of the stream.
    close(channel[1]);
    // A failed fork or a short answer counts as a move that leads nowhere, and a partly filled
    // trial is thrown away.
    if (child < 0 || !ReadAll(channel[0], &trial, sizeof trial)) trial = Trial{};
    close(channel[0]);
    if (child > 0) WaitFor(child);
    return trial;
}

// Keeps the spot with the smallest distance across all processes of the search; a tie leaves the
// earlier one. The progress script is rewritten with each improvement, so that it goes with the
// spot in best.
void BotSearch::NoteProgress(int distance, int tries, int killed, const char* killer) {
    SearchProgress& best = m_memory.best();
    if (distance >= best.distance) return;
    best.distance = distance;
    best.position = m_simulation.Probe().position;
    best.frame = m_simulation.frame();
    best.tries = tries;
    best.killed = killed;
    std::strncpy(best.killer, killer, sizeof best.killer - 1);
    // The way to the furthest spot, for a person to watch where the bot got stuck.
    AtomicFile::Write(m_setup.workFolder + "/" + kProgressScript, m_simulation.track().ToScript(""));
}

// Plays the finishing move in this process, which still stands at the spot before it because the
// tries ran in children. The outcome goes to shared memory, where BotRun::Play reads it once the
// chain of processes has ended.
BotSearch::Result BotSearch::Finish(int maneuverIndex, int frames) {
    Play(maneuverIndex, frames);
    for (int k = 0; k < kFramesAfterExit; ++k) m_simulation.Step(BotInput{});
    SearchOutcome& outcome = m_memory.outcome();
    outcome.finished = true;
    outcome.frames = m_simulation.levelEndedFrame();
    outcome.deaths = m_simulation.deaths();
    if (!m_setup.scriptFile.empty()) {
        AtomicFile::Write(m_setup.scriptFile, m_simulation.track().ToScript(m_setup.scriptHeader));
    }
    return Result::Found;
}

// One step of the depth-first search: the simulation's state is the spot, and branch tells how it
// was reached. The process stays alive until everything below this spot is done, so depth is also
// a number of waiting processes.
BotSearch::Result BotSearch::Expand(const Branch& branch) {
    SearchCounters& counters = m_memory.counters();
    // The budget is checked between spots and not during the tries, so a search can pass it by up
    // to a round of tries.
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
        // The quickest finishing move wins and a tie goes to the lower index: finishes after 40
        // and 25 frames pick the one with 25.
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
    // Comes after the tries because the report needs the number of deadly moves, and before
    // Finish, which moves the simulation off this spot.
    NoteProgress(here, static_cast<int>(maneuvers.size()), killed, killer.c_str());
    if (killed > 0) {
        const BotProbe probe = m_simulation.Probe();
        m_memory.MarkDangerous(probe.position, probe.onWall ? probe.wallSide : 0, m_field.Stage());
    }
    if (bestFinish >= 0) return Finish(bestFinish, finishFrames);
    // Checked after the exit test, so even at the greatest depth a move that reaches the exit
    // still counts.
    if (branch.depth >= m_limits.maxDepth) return Result::NotFound;

    // Nearest spot first, then the quicker way to it. The sort is stable, so full ties keep the
    // order of the maneuvers and the course repeats from run to run.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.frames < b.frames;
    });
    // After a wait the moves from here arrive at their spots at other moments than before.
    const bool retimed = branch.waits > 0;
    for (const Candidate& candidate : candidates) {
        const bool wait = maneuvers[candidate.maneuver].kind == Maneuver::Kind::Wait;
        // Waits strung at one spot are all of one length: mixed, their sums would come again and again.
        if (wait && branch.waits > 0 && candidate.maneuver != branch.wait) continue;
        // A wait lengthens the string of waits; a real move sets it back to 0 and forgets which
        // wait it was.
        const Branch next{branch.depth + 1, wait ? branch.waits + 1 : 0, wait ? candidate.maneuver : -1};
        const int64_t arrival = m_simulation.frame() + candidate.frames;
        // A wait is bounded by the number already strung and not by the visited spots, since it is
        // meant to stay in place: after 5 a sixth is skipped. Other moves are skipped when Visit
        // turns them down.
        const bool visited =
            wait ? branch.waits >= kMaxWaits
                 : !m_memory.Visit(candidate.position, candidate.wallSide, candidate.stage, arrival, retimed);
        if (visited) continue;
        const pid_t child = fork();
        if (child == 0) {
            FollowParent();
            Play(candidate.maneuver, candidate.frames);
            // Happens at depths 12, 24 and so on. HandOver does not return, so the line below runs
            // only at other depths.
            if (next.depth % kHandOverDepth == 0) HandOver(next);
            _exit(static_cast<int>(Expand(next)));
        }
        if (child < 0) return Result::NotFound;
        const int result = WaitFor(child);
        // Found and OutOfBudget end the whole search, so each waiting process passes them up;
        // after NotFound the loop goes on with the next candidate.
        if (result == static_cast<int>(Result::Found)) return Result::Found;
        if (result == static_cast<int>(Result::OutOfBudget)) return Result::OutOfBudget;
        // Killed, or it crashed: the game it ran is not to be trusted, and nor are its siblings'.
        if (result < 0 || result == static_cast<int>(Result::Aborted)) return Result::Aborted;
        // A child can spend the last frames on its own tries and still answer NotFound, so the
        // shared counter is checked again.
        if (m_memory.counters().framesSimulated >= m_limits.frameBudget) return Result::OutOfBudget;
    }
    return Result::NotFound;
}

namespace {

// One letter a frame in the hand-over file: the stick (l, n, r), upper case while jump is held.
char EncodeInput(BotInput input) {
    const char letter = input.horizontal < 0 ? 'l' : (input.horizontal > 0 ? 'r' : 'n');
    return input.jump ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// Reverses EncodeInput: R is right with jump held, n is no input at all. Only the stick's
// direction is stored, so a replay is exact only for stick values of -1, 0 and 1.
BotInput DecodeInput(char letter) {
    const bool jump = letter >= 'A' && letter <= 'Z';
    const char lower = jump ? static_cast<char>(letter - 'A' + 'a') : letter;
    return {static_cast<int8_t>(lower == 'l' ? -1 : (lower == 'r' ? 1 : 0)), jump};
}

}  // namespace

// Writes the inputs so far and the branch to a file, then execs the program over this process. The
// process id stays the same, so the parent still gets the result through its wait. The shared
// memory goes as a descriptor number, so that descriptor must stay open across the exec.
void BotSearch::HandOver(const Branch& branch) {
    std::string inputs;
    for (const BotInput& input : m_simulation.track().frames()) inputs += EncodeInput(input);
    const BotTarget& target = m_setup.target;
    const nlohmann::json handOver{
        {"level", target.level.value_or(0)},  {"seed", target.seed},
        {"map", target.mapFile},              {"runFrames", m_limits.runFrames},
        {"frameBudget", m_limits.frameBudget}, {"maxDepth", m_limits.maxDepth},
        {"script", m_setup.scriptFile},       {"header", m_setup.scriptHeader},
        {"work", m_setup.workFolder},         {"memory", m_memory.descriptor()},
        {"depth", branch.depth},              {"waits", branch.waits},
        {"wait", branch.wait},                {"inputs", inputs}};
    const std::string file = m_setup.workFolder + "/hand-over-" + std::to_string(getpid()) + ".json";
    if (!AtomicFile::Write(file, handOver.dump())) _exit(static_cast<int>(Result::Aborted));
    std::string program = "grimvale", command = "bot", option = "--resume", path = file;
    char* argv[] = {program.data(), command.data(), option.data(), path.data(), nullptr};
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    // Reached only when the exec failed, since a successful one does not return.
    _exit(static_cast<int>(Result::Aborted));
}

std::optional<NavigationField> BotSearch::MeasureLevel(BotSimulation& simulation, SearchMemory& memory,
                                                       std::string& error) {
    const Tarn::Player* player = simulation.world().FindObjectOfType<Tarn::Player>();
    // Takes the character's own collision mask, so that the field sees the ground the character
    // does. Without a player or controller every layer counts as solid.
    const LayerSet solid = player && player->controller() ? player->controller()->collisionMask : LayerSet::All();
    std::optional<NavigationField> field =
        NavigationField::Measure(simulation.world(), solid, simulation.Probe().position);
    if (!field) {
        error = "the level has no ground or no exit";
    } else if (!memory.Configure(field->minX(), field->minY(), field->width(), field->height())) {
        error = "the level is too large for the bot";
        field.reset();
    }
    return field;
}

int BotSearch::Resume(const std::string& handOverFile) {
    FollowParent();
    std::string text;
    if (!AtomicFile::Read(handOverFile, text)) return static_cast<int>(Result::Aborted);
    // Removed as soon as it is read, so that the work folder does not fill up with spent
    // hand-overs.
    std::remove(handOverFile.c_str());
    const nlohmann::json handOver = nlohmann::json::parse(text, nullptr, false);
    if (!handOver.is_object()) return static_cast<int>(Result::Aborted);
    BotSearchSetup setup;
    setup.target.mapFile = handOver.value("map", "");
    // Asked only after mapFile is set; a target with a map takes no level number.
    if (!setup.target.IsMap()) setup.target.level = handOver.value("level", 0);
    setup.target.seed = handOver.value("seed", 0);
    setup.limits.runFrames = handOver.value("runFrames", setup.limits.runFrames);
    setup.limits.frameBudget = handOver.value("frameBudget", setup.limits.frameBudget);
    setup.limits.maxDepth = handOver.value("maxDepth", setup.limits.maxDepth);
    setup.scriptFile = handOver.value("script", "");
    setup.scriptHeader = handOver.value("header", "");
    setup.workFolder = handOver.value("work", "");
    SearchMemory memory(handOver.value("memory", -1));
    if (!memory.valid()) return static_cast<int>(Result::Aborted);

    BotSimulation simulation;
    std::string error;
    if (!simulation.Open(setup.target, setup.workFolder + "/data", error)) return static_cast<int>(Result::Aborted);
    const std::string inputs = handOver.value("inputs", "");
    // The level starts the same way every time; the rest is the run handed over.
    if (static_cast<size_t>(simulation.frame()) > inputs.size()) return static_cast<int>(Result::Aborted);
    // Open has already played the frames until the character appeared, and the inputs include
    // those: with 30 of them and 200 letters, letters 30 to 199 are played here.
    for (size_t frame = static_cast<size_t>(simulation.frame()); frame < inputs.size(); ++frame) {
        simulation.Step(DecodeInput(inputs[frame]));
    }
    std::optional<NavigationField> field = MeasureLevel(simulation, memory, error);
    // A character that is dead after the replay means the run was not repeated as handed over, so
    // the search is given up.
    if (!field || !simulation.Probe().alive) return static_cast<int>(Result::Aborted);
    BotSearch search(simulation, *field, memory, std::move(setup));
    const Branch branch{handOver.value("depth", 0), handOver.value("waits", 0), handOver.value("wait", -1)};
    const Result result = search.Continue(branch);
    // The game is not taken down: the process ends as its forked siblings do.
    std::fflush(nullptr);
    _exit(static_cast<int>(result));
}

}  // namespace gv
