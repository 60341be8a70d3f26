#pragma once
// The bot's planner: a depth-first search over the spots where the character stands or clings to a
// wall, best first by distance to the exit. From a spot it tries every move of Maneuver::All() on a
// forked copy of the running game, so each try is the real simulation; then it forks again to carry
// on from each reachable spot in turn and comes back to the next when a branch leads nowhere. Spots
// already reached from anywhere are skipped (SearchMemory), and the search stops when its budget of
// simulated frames is spent, so its cost is bounded and its course the same on every run. After
// waiting at a spot, the spots the moves from there reach may be explored again where the character
// can die (another moment of a hazard's beat), a few times.

#include <cstdint>
#include <optional>
#include <string>

#include "app/Bot/BotTarget.h"
#include "app/Bot/Maneuver.h"
#include "app/Bot/NavigationField.h"
#include "app/Bot/SearchMemory.h"

namespace gv {

class BotSimulation;

struct BotSearchLimits {
    // Frames of the played run at most (the script's length).
    int64_t runFrames = 3 * 60 * 60;
    // Frames simulated by all tries together.
    int64_t frameBudget = 400'000;
    // Moves strung one after another at most (each is a waiting process).
    int maxDepth = 500;
};

// What every process of one search shares besides its memory block.
struct BotSearchSetup {
    BotTarget target;
    BotSearchLimits limits;
    std::string scriptFile;
    std::string scriptHeader;
    // The run's temporary folder: the game's data folder and the hand-over files live there.
    std::string workFolder;
};

class BotSearch {
public:
    // Also the exit statuses of the search processes.
    enum class Result { Found = 0, NotFound = 1, OutOfBudget = 3, Aborted = 5 };

    // Called first in every process the search forks: it goes when its parent goes, so stopping the
    // bot stops the whole chain of waiting processes.
    static void FollowParent();

    BotSearch(BotSimulation& simulation, const NavigationField& field, SearchMemory& memory, BotSearchSetup setup);

    // Searches from the simulation's current state. On Found the script that reaches the exit has
    // been written and the memory's outcome filled in.
    Result Run();
    // Where a branch of the search stands: moves strung so far, and the waits among the last of
    // them (and which wait).
    struct Branch {
        int depth = 0;
        int waits = 0;
        int wait = -1;
    };
    // Goes on with a search handed over by a process that started afresh (Resume).
    Result Continue(const Branch& branch) { return Expand(branch); }

    // A search process started with `grimvale bot --resume FILE`: plays the level up to the spot
    // handed over and searches on from there. Answers the process's exit status.
    static int Resume(const std::string& handOverFile);
    // The level's distance field, with the memory sized for the level; none (and `error`) when
    // the level cannot be searched.
    static std::optional<NavigationField> MeasureLevel(BotSimulation& simulation, SearchMemory& memory,
                                                       std::string& error);
    // In the work folder: the script of the run to the spot nearest to the exit so far.
    static constexpr const char* kProgressScript = "progress.input";
    // Exit status of a search process that could not play the level at all.
    static constexpr int kCannotPlay = 4;

private:
    struct Candidate {
        int maneuver = -1;
        int frames = 0;
        Vec2 position;
        int wallSide = 0;
        int stage = 0;  // the doors unlocked there
        int distance = NavigationField::kUnreachable;
    };
    struct Trial {
        Candidate candidates[2];
        int count = 0;
        int finishFrames = -1;  // frames of the move until the exit, -1 when it was not reached
        bool died = false;
        char killer[48] = {};
    };

    Result Expand(const Branch& branch);
    Trial Try(int maneuverIndex);
    Trial Simulate(int maneuverIndex);
    void Play(int maneuverIndex, int frames);
    void NoteProgress(int distance, int tries, int killed, const char* killer);
    Result Finish(int maneuverIndex, int frames);
    // Hands the search over to a fresh process of the game (exec), which replays the run so far:
    // a long chain of forks makes every further fork slower, a fresh process starts a short one.
    [[noreturn]] void HandOver(const Branch& branch);

    BotSimulation& m_simulation;
    const NavigationField& m_field;
    SearchMemory& m_memory;
    BotSearchSetup m_setup;
    const BotSearchLimits& m_limits;
};

}  // namespace gv
