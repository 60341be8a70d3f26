#pragma once
// Fast pattern search for the stamper. A level build asks for every pattern of every group in every
// chunk, almost always on the same ground layer, which changes only where ground patterns write. So
// for each pattern word the search keeps a bitmap of the layer's cells that match it (by the tile
// match rule), updated where the stamper writes and rebuilt when the layer changed otherwise, and
// tests 64 positions of a row at once. The answers are exactly PatternUtils::FindPatternOnTilemapArea's.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/Math/RectI.h"
#include "engine/Math/Vec2i.h"
#include "game/Generator/Pattern.h"

namespace gv {
class TilemapLayer;
}

class PatternSearch {
public:
    // The positions, in a list kept by the search and reused by the next call (a level build asks
    // thousands of times): the caller may reorder it.
    std::vector<gv::Vec2i>& FindPatternOnTilemapArea(const gv::RectI& area, const gv::TilemapLayer* map,
                                                     const Pattern& pattern, bool overstep);
    // Writes the pattern as PatternUtils::ApplyPatternToTilemap does and keeps the bitmaps in step.
    void ApplyPatternToTilemap(gv::Vec2i position, gv::TilemapLayer* map, const Pattern& pattern);
    void Clear() { m_indexes.clear(); }

private:
    // Cells of one layer that match one word. Each row is stored as a guard word, the row's cells
    // (bit x - originX + 64) and a guard word; guards and the padding past `width` hold the value of
    // the cells beyond the bitmap, which are empty (nothing was written there since the last clear).
    struct Index {
        static constexpr int64_t kGuardBits = 64;
        uint64_t revision = 0;
        int32_t originX = 0, originY = 0, width = 0, height = 0;
        int64_t stride = 0;  // words per stored row, guards included
        bool outsideMatches = false;
        std::vector<uint64_t> bits;
        // Bit i: whether cell (x + i, y) matches.
        uint64_t Bits64(int64_t x, int64_t y) const {
            const int64_t ly = y - originY;
            const int64_t position = x - originX + kGuardBits;
            if (ly >= 0 && ly < height && position >= 0) {
                const int64_t word = position >> 6;
                const int shift = static_cast<int>(position & 63);
                const uint64_t* row = bits.data() + ly * stride;
                if (word + 1 < stride) return shift ? (row[word] >> shift) | (row[word + 1] << (64 - shift)) : row[word];
            }
            return SlowBits64(x, y);
        }
        // hits AND Bits64(x + k, y) for k = 0 .. length - 1 (the cells of a run of equal words), the
        // row found and checked once for the whole run.
        uint64_t RunBits64(int64_t x, int64_t y, int32_t length, uint64_t hits) const {
            const int64_t ly = y - originY;
            const int64_t position = x - originX + kGuardBits;
            if (ly < 0 || ly >= height || position < 0 || ((position + length - 1) >> 6) + 1 >= stride) {
                for (int32_t k = 0; k < length && hits; ++k) hits &= Bits64(x + k, y);
                return hits;
            }
            const uint64_t* row = bits.data() + ly * stride;
            for (int32_t k = 0; k < length && hits; ++k) {
                const int64_t at = position + k;
                const int64_t word = at >> 6;
                const int shift = static_cast<int>(at & 63);
                hits &= shift ? (row[word] >> shift) | (row[word + 1] << (64 - shift)) : row[word];
            }
            return hits;
        }
        uint64_t SlowBits64(int64_t x, int64_t y) const;
        void Set(int32_t x, int32_t y, bool matches);
    };
    const Index& IndexFor(const gv::TilemapLayer& layer, uint32_t word);
    static void Build(Index& index, const gv::TilemapLayer& layer, uint32_t word);

    // The pattern as runs of equal words per level row, each with the bitmap of its word. When every
    // position searched lies inside the bitmaps, a run also keeps where its first row's words start.
    struct Run {
        int32_t row, column, length;
        const Index* index;
        const uint64_t* first;  // the word holding the run's first cell at the area's corner
        int64_t stride;
        int shift;              // that cell's bit in the word
    };
    // Points the runs at their bitmaps' words; false when some position needs the bounds checked.
    static bool PrepareUncheckedRuns(std::vector<Run>& runs, int64_t xMin, int64_t lastX, int64_t yMin, int64_t lastY);
    // hits AND, for k = 0 .. length - 1, the 64 bits from bit shift + k of the words at `words`:
    // a run of 1 to 64 cells, long ones tested by doubling (after each step every bit stands for
    // twice as many cells from it).
    static uint64_t UncheckedRunBits64(const uint64_t* words, int shift, int32_t length, uint64_t hits);

    std::map<std::pair<uint64_t, uint32_t>, Index> m_indexes;  // by (layer serial, word)
    std::vector<Run> m_runs;                                   // scratch of the current search
    std::vector<gv::Vec2i> m_candidates;                       // the answer of the last search
};
