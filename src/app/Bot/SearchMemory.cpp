#include "app/Bot/SearchMemory.h"

#include <sys/mman.h>

#include <cmath>
#include <new>

namespace gv {

namespace {

// Spots are told apart by half a cell across and a cell up, and by standing versus either wall.
constexpr int kColumnsPerCell = 2;
constexpr int kSpotKinds = 3;
// Room for a ground of 1000 x 500 cells.
constexpr size_t kSpotCapacity = size_t{1000 + 4} * kColumnsPerCell * (500 + 4) * kSpotKinds;
// Spots just outside the ground's extent (the character can be pushed a little past a border).
constexpr int kMargin = 2;

}  // namespace

SearchMemory::SearchMemory() {
    // The pages are only touched where spots are marked.
    m_size = sizeof(Header) + kSpotCapacity;
    void* block = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return;
    m_block = block;
    new (m_block) Header();
}

bool SearchMemory::Configure(int minX, int minY, int width, int height) {
    const int columns = (width + 2 * kMargin) * kColumnsPerCell;
    const int rows = height + 2 * kMargin;
    if (width <= 0 || height <= 0 || static_cast<size_t>(columns) * rows * kSpotKinds > kSpotCapacity) return false;
    m_minX = minX - kMargin;
    m_minY = minY - kMargin;
    m_columns = columns;
    m_rows = rows;
    return true;
}

SearchMemory::~SearchMemory() {
    if (m_block) munmap(m_block, m_size);
}

bool SearchMemory::Visit(Vec2 feet, int wallSide) {
    const int column = static_cast<int>(std::floor(feet.x * kColumnsPerCell)) - m_minX * kColumnsPerCell;
    const int row = static_cast<int>(std::floor(feet.y + 0.5f)) - m_minY;
    // Outside the level: nothing to remember, nothing to refuse.
    if (m_columns == 0 || column < 0 || row < 0 || column >= m_columns || row >= m_rows) return true;
    const int kind = wallSide < 0 ? 1 : (wallSide > 0 ? 2 : 0);
    uint8_t* spots = static_cast<uint8_t*>(m_block) + sizeof(Header);
    uint8_t& spot = spots[(static_cast<size_t>(kind) * m_rows + row) * m_columns + column];
    if (spot) return false;
    spot = 1;
    return true;
}

SearchProgress& SearchMemory::best() { return static_cast<Header*>(m_block)->best; }
SearchOutcome& SearchMemory::outcome() { return static_cast<Header*>(m_block)->outcome; }
SearchCounters& SearchMemory::counters() { return static_cast<Header*>(m_block)->counters; }

}  // namespace gv
