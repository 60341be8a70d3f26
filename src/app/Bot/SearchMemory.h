#pragma once
// What the bot's search processes share: one block of memory mapped into every process it forks,
// so that a spot reached once is not explored again from another branch, the budget is spent once,
// and the furthest progress is known when the search gives up. Only one search process runs at a
// time (each waits for the process it forked), so plain reads and writes are enough.

#include <cstddef>
#include <cstdint>

#include "engine/Math/Vec2.h"

namespace gv {

struct SearchProgress {
    int distance = 1 << 30;  // cells from the exit, along open cells
    Vec2 position;
    int64_t frame = 0;
    int tries = 0;   // moves tried from there
    int killed = 0;  // of those, moves in which the character died
    char killer[48] = {};
};

struct SearchOutcome {
    bool finished = false;
    int64_t frames = 0;  // frames until the exit was reached
    int deaths = 0;
    char module[64] = {};  // the generated level's module, or the map's file name
    char error[160] = {};  // why the level could not be played at all
};

struct SearchCounters {
    int64_t framesSimulated = 0;
    int64_t expansions = 0;
};

class SearchMemory {
public:
    // Makes a shared block, before the first fork, with room for the spots of a large level. It lives
    // in an anonymous file whose descriptor passes to forked processes and through exec.
    SearchMemory();
    // Maps the block made by another process of the same search.
    explicit SearchMemory(int descriptor);
    int descriptor() const { return m_descriptor; }
    ~SearchMemory();
    SearchMemory(const SearchMemory&) = delete;
    SearchMemory& operator=(const SearchMemory&) = delete;

    bool valid() const { return m_block != nullptr; }
    // Sizes the spots for a level whose ground spans the given cells; answers false when it does not
    // fit. Called in the search's first process, which passes it on to every process it forks.
    bool Configure(int minX, int minY, int width, int height);
    // Counts a visit of the spot (feet at `feet`, standing or clinging to a wall on `wallSide`, with
    // the doors of `stage` unlocked, reached at `frame` of the run); answers false when it has had
    // its visits already. A spot marked dangerous takes further visits at clearly other moments when
    // the bot `retimed` its arrival by waiting first.
    bool Visit(Vec2 feet, int wallSide, int stage, int64_t frame, bool retimed);
    // Marks the spot as one where the character can die, so that arriving there at another moment
    // of a hazard's beat is worth another try.
    void MarkDangerous(Vec2 feet, int wallSide, int stage);

    SearchProgress& best();
    SearchOutcome& outcome();
    SearchCounters& counters();

private:
    struct Header {
        SearchProgress best;
        SearchOutcome outcome;
        SearchCounters counters;
    };

    struct Spot;

    void Map(int descriptor, bool fresh);
    // The spot's record, or none outside the level.
    Spot* Find(Vec2 feet, int wallSide, int stage);

    int m_descriptor = -1;
    void* m_block = nullptr;
    size_t m_size = 0;
    int m_minX = 0;
    int m_minY = 0;
    int m_columns = 0;  // half cells across
    int m_rows = 0;
};

}  // namespace gv
