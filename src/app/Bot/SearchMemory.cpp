#include "app/Bot/SearchMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "app/Bot/NavigationField.h"

namespace gv {

namespace {

// Spots are told apart by the cell, by standing versus either wall, and by the doors unlocked: a spot
// reached again after a key was touched leads to places it could not lead to before.
constexpr int kColumnsPerCell = 1;
constexpr int kSpotKinds = 3 * NavigationField::kStages;
// Room for a ground of 1000 x 500 cells.
constexpr size_t kSpotCount = size_t{1000 + 4} * kColumnsPerCell * (500 + 4) * kSpotKinds;
// A spot can be reached three times whenever: arriving later (or another way) may meet a hazard or an
// enemy at another moment.
constexpr uint8_t kVisitsPerSpot = 3;
// A dangerous spot reached after a wait takes visits up to this many, each at least
// kOtherMomentFrames from every arrival before it: a turret's beat is 96 frames, so these are other
// moments of it.
constexpr uint8_t kDangerousVisits = 8;
constexpr int kOtherMomentFrames = 12;
// Spots just outside the ground's extent (the character can be pushed a little past a border).
constexpr int kMargin = 2;

}  // namespace

struct SearchMemory::Spot {
    uint8_t visits = 0;
    uint8_t dangerous = 0;
    uint16_t arrivals[kDangerousVisits] = {};  // frames of the run, clamped
};

SearchMemory::SearchMemory() {
    // Not closed on exec: a search process that starts afresh maps the same block.
    const int descriptor = memfd_create("grimvale-bot-search", 0);
    // The pages are only touched where spots are marked.
    if (descriptor < 0 || ftruncate(descriptor, static_cast<off_t>(sizeof(Header) + kSpotCount * sizeof(Spot))) != 0) return;
    Map(descriptor, true);
}

SearchMemory::SearchMemory(int descriptor) { Map(descriptor, false); }

void SearchMemory::Map(int descriptor, bool fresh) {
    m_descriptor = descriptor;
    m_size = sizeof(Header) + kSpotCount * sizeof(Spot);
    void* block = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (block == MAP_FAILED) return;
    m_block = block;
    if (fresh) new (m_block) Header();  // the spots are zero, as the file starts
}

bool SearchMemory::Configure(int minX, int minY, int width, int height) {
    const int columns = (width + 2 * kMargin) * kColumnsPerCell;
    const int rows = height + 2 * kMargin;
    if (width <= 0 || height <= 0 || static_cast<size_t>(columns) * rows * kSpotKinds > kSpotCount) return false;
    m_minX = minX - kMargin;
    m_minY = minY - kMargin;
    m_columns = columns;
    m_rows = rows;
    return true;
}

SearchMemory::~SearchMemory() {
    if (m_block) munmap(m_block, m_size);
    if (m_descriptor >= 0) close(m_descriptor);
}

SearchMemory::Spot* SearchMemory::Find(Vec2 feet, int wallSide, int stage) {
    const int column = static_cast<int>(std::floor(feet.x * kColumnsPerCell)) - m_minX * kColumnsPerCell;
    const int row = static_cast<int>(std::floor(feet.y + 0.5f)) - m_minY;
    if (m_columns == 0 || column < 0 || row < 0 || column >= m_columns || row >= m_rows) return nullptr;
    if (stage < 0 || stage >= NavigationField::kStages) return nullptr;
    const int kind = (wallSide < 0 ? 1 : (wallSide > 0 ? 2 : 0)) + 3 * stage;
    Spot* spots = reinterpret_cast<Spot*>(static_cast<char*>(m_block) + sizeof(Header));
    return &spots[(static_cast<size_t>(kind) * m_rows + row) * m_columns + column];
}

bool SearchMemory::Visit(Vec2 feet, int wallSide, int stage, int64_t frame, bool retimed) {
    Spot* spot = Find(feet, wallSide, stage);
    // Outside the level: nothing to remember, nothing to refuse.
    if (!spot) return true;
    const auto arrival = static_cast<uint16_t>(std::clamp<int64_t>(frame, 0, UINT16_MAX));
    if (spot->visits >= kVisitsPerSpot) {
        if (!retimed || !spot->dangerous || spot->visits >= kDangerousVisits) return false;
        for (int k = 0; k < spot->visits; ++k) {
            if (std::abs(static_cast<int>(arrival) - spot->arrivals[k]) < kOtherMomentFrames) return false;
        }
    }
    spot->arrivals[spot->visits++] = arrival;
    return true;
}

void SearchMemory::MarkDangerous(Vec2 feet, int wallSide, int stage) {
    if (Spot* spot = Find(feet, wallSide, stage)) spot->dangerous = 1;
}

SearchProgress& SearchMemory::best() { return static_cast<Header*>(m_block)->best; }
SearchOutcome& SearchMemory::outcome() { return static_cast<Header*>(m_block)->outcome; }
SearchCounters& SearchMemory::counters() { return static_cast<Header*>(m_block)->counters; }

}  // namespace gv
