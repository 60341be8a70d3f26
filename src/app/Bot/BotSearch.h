#pragma once
// The bot's planner: a depth-first search over the spots where the character stands or clings to a
// wall, best first by distance to the exit. From a spot it tries every move of Maneuver::All() on a
// forked copy of the running game, so each try is the real simulation; then it forks again to carry
// on from each reachable spot in turn and comes back to the next when a branch leads nowhere. Spots
// already reached from anywhere are skipped (SearchMemory), and the search stops when its budget of
// simulated frames is spent, so its cost is bounded and its course the same on every run.

#include <cstdint>
#include <string>

#include "app/Bot/Maneuver.h"
#include "app/Bot/NavigationField.h"
#include "app/Bot/SearchMemory.h"

namespace gv {

class BotSimulation;

struct BotSearchLimits {
    // Frames of the played run at most (the script's length).
    int64_t runFrames = 3 * 60 * 60;
    // Frames simulated by all tries together.
    int64_t frameBudget = 2'500'000;
    // Moves strung one after another at most (each is a waiting process).
    int maxDepth = 500;
};

class BotSearch {
public:
    enum class Result { Found = 0, NotFound = 1, OutOfBudget = 3 };

    BotSearch(BotSimulation& simulation, const NavigationField& field, SearchMemory& memory, BotSearchLimits limits,
              std::string scriptFile, std::string scriptHeader);

    // Searches from the simulation's current state. On Found the script that reaches the exit has
    // been written and the memory's outcome filled in.
    Result Run();

private:
    struct Candidate {
        int maneuver = -1;
        int frames = 0;
        Vec2 position;
        int wallSide = 0;
        int distance = NavigationField::kUnreachable;
    };
    struct Trial {
        Candidate candidates[2];
        int count = 0;
        int finishFrames = -1;  // frames of the move until the exit, -1 when it was not reached
        bool died = false;
        char killer[48] = {};
    };

    Result Expand(int depth, int waits);
    Trial Try(int maneuverIndex);
    Trial Simulate(int maneuverIndex);
    void Play(int maneuverIndex, int frames);
    void NoteProgress(int distance, int tries, int killed, const char* killer);
    Result Finish(int maneuverIndex, int frames);

    BotSimulation& m_simulation;
    const NavigationField& m_field;
    SearchMemory& m_memory;
    BotSearchLimits m_limits;
    std::string m_scriptFile;
    std::string m_scriptHeader;
};

}  // namespace gv
