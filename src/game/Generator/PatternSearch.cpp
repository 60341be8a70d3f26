/*
 * Finds the positions where a pattern matches a tile layer, testing 64 neighbouring positions at a
 * time. For each pair of layer and tile word it keeps a bitmap with one bit per cell, set where
 * the cell matches the word. A search splits the pattern into horizontal runs of equal words and
 * ANDs the bits of those runs, so the bits left over are matches. Bitmaps carry the layer revision
 * they were built from: IndexFor rebuilds stale ones, and ApplyPatternToTilemap patches current
 * ones after a stamp.
 */
#include "game/Generator/PatternSearch.h"

#include <algorithm>
#include <bit>

#include "engine/Tilemap/TilemapLayer.h"
#include "game/Generator/PatternUtils.h"

namespace {
constexpr int32_t kBitsPerWord = 64;
constexpr uint64_t kAllBits = ~uint64_t{0};
// Runs at least this long are tested by doubling instead of cell by cell.
constexpr int32_t kShortestDoubledRun = 4;

// The 64 bits from bit `shift` (0 to 63) of words[0], words[1].
uint64_t BitsFrom(const uint64_t* words, int shift) {
    // The left shift is split in two because for shift 0 a single shift by 64 would be undefined;
    // this way the second word then adds nothing.
    return (words[0] >> shift) | ((words[1] << 1) << (kBitsPerWord - 1 - shift));
}
}  // namespace

// Gives each run a direct pointer into its bitmap so the scan can skip bounds checks. One run that
// could read outside its bitmap makes this return false, and the caller then uses the checked path
// for the whole search.
bool PatternSearch::PrepareUncheckedRuns(std::vector<Run>& runs, int64_t xMin, int64_t lastX, int64_t yMin,
                                         int64_t lastY) {
    for (Run& run : runs) {
        const Index& index = *run.index;
        const int64_t firstRow = yMin + run.row - index.originY;
        const int64_t lastRow = lastY + run.row - index.originY;
        const int64_t position = xMin + run.column - index.originX + Index::kGuardBits;
        // The last 64 positions of a row read up to two words past their first.
        const int64_t lastWord = (position >> 6) + ((lastX - xMin) >> 6) + 2;
        if (firstRow < 0 || lastRow >= index.height || position < 0 || lastWord >= index.stride ||
            run.length > kBitsPerWord)
            return false;
        run.first = index.bits.data() + firstRow * index.stride + (position >> 6);
        run.stride = index.stride;
        run.shift = static_cast<int>(position & 63);
    }
    return true;
}

// Bit i of the result stays set if it was set in `hits` and the `length` cells starting at
// position i match.
uint64_t PatternSearch::UncheckedRunBits64(const uint64_t* words, int shift, int32_t length, uint64_t hits) {
    uint64_t low = BitsFrom(words, shift);
    hits &= low;
    if (length == 1 || !hits) return hits;
    if (length < kShortestDoubledRun) {
        for (int32_t k = 1; k < length && hits; ++k) {
            const int at = shift + k;
            hits &= BitsFrom(words + (at >> 6), at & 63);
        }
        return hits;
    }
    uint64_t high = BitsFrom(words + 1, shift);
    int32_t covered = 1;
    // Before each round, bit i says that `covered` cells from i on match; combining it with the
    // bit `covered` further along doubles that. For length 6 the rounds reach 2 and then 4.
    for (; covered * 2 <= length; covered *= 2) {
        low &= (low >> covered) | (high << (kBitsPerWord - covered));
        // Zeros enter at the top of `high`, but `low` takes only its bottom bits, which stay exact
        // for lengths up to 64.
        high &= high >> covered;
    }
    // Two overlapping stretches cover the remainder: for length 6, cells 0 to 3 and 2 to 5. A rest
    // of 0 is skipped, as it would shift by 64.
    if (const int32_t rest = length - covered; rest > 0) low &= (low >> rest) | (high << (kBitsPerWord - rest));
    return hits & low;
}

// Builds the 64 bits cell by cell for any coordinates; cells outside the bitmap take the answer
// for an empty cell.
uint64_t PatternSearch::Index::SlowBits64(int64_t x, int64_t y) const {
    uint64_t value = 0;
    for (int i = 0; i < kBitsPerWord; ++i) {
        const int64_t lx = x + i - originX;
        const int64_t ly = y - originY;
        bool matches = outsideMatches;
        if (lx >= 0 && lx < width && ly >= 0 && ly < height) {
            const int64_t position = lx + kGuardBits;
            matches = (bits[static_cast<size_t>(ly * stride + (position >> 6))] >> (position & 63)) & 1;
        }
        if (matches) value |= uint64_t{1} << i;
    }
    return value;
}

// Does no range check, so the caller must make sure the cell lies inside the bitmap.
void PatternSearch::Index::Set(int32_t x, int32_t y, bool matches) {
    const int64_t position = int64_t{x} - originX + kGuardBits;
    const int64_t ly = int64_t{y} - originY;
    uint64_t& word = bits[static_cast<size_t>(ly * stride + (position >> 6))];
    const uint64_t bit = uint64_t{1} << (position & 63);
    word = matches ? (word | bit) : (word & ~bit);
}

void PatternSearch::Build(Index& index, const gv::TilemapLayer& layer, uint32_t word) {
    index.revision = layer.revision();
    index.originX = layer.minX();
    index.originY = layer.minY();
    index.width = layer.HasExtent() ? layer.gridWidth() : 0;
    index.height = layer.HasExtent() ? layer.gridHeight() : 0;
    // One spare word on each side of the row lets reads run past its edges: a width of 100 needs 2
    // words and gets 4.
    index.stride = (index.width + kBitsPerWord - 1) / kBitsPerWord + 2;
    index.outsideMatches = PatternUtils::CompareTileData(gv::TileData::kEmptyWord, word);
    const uint64_t outside = index.outsideMatches ? kAllBits : 0;
    // Spare words hold the outside answer, so reading over an edge gives the same result as
    // SlowBits64.
    index.bits.assign(static_cast<size_t>(index.stride) * static_cast<size_t>(index.height), outside);
    for (int32_t y = 0; y < index.height; ++y) {
        const int32_t cy = index.originY + y;
        const uint32_t* row = layer.RowSpan(index.originX, cy, index.width);
        uint64_t* out = index.bits.data() + static_cast<size_t>(y) * static_cast<size_t>(index.stride) + 1;
        for (int32_t x0 = 0; x0 < index.width; x0 += kBitsPerWord) {
            const int32_t count = std::min(kBitsPerWord, index.width - x0);
            // The unused top bits of the last word also take the outside answer. At width 100 the
            // second word has 36 cells, so its upper 28 bits are filled.
            uint64_t value = count < kBitsPerWord ? (outside & ~(kAllBits >> (kBitsPerWord - count))) : 0;
            for (int32_t i = 0; i < count; ++i) {
                const uint32_t cell = row ? row[x0 + i] : layer.GetTile(index.originX + x0 + i, cy);
                if (cell == word || PatternUtils::CompareTileData(cell, word)) value |= uint64_t{1} << i;
            }
            out[x0 / kBitsPerWord] = value;
        }
    }
}

const PatternSearch::Index& PatternSearch::IndexFor(const gv::TilemapLayer& layer, uint32_t word) {
    auto [it, added] = m_indexes.try_emplace({layer.serial(), word});
    if (added || it->second.revision != layer.revision()) Build(it->second, layer, word);
    return it->second;
}

std::vector<gv::Vec2i>& PatternSearch::FindPatternOnTilemapArea(const gv::RectI& area, const gv::TilemapLayer* map,
                                                                const Pattern& pattern, bool overstep) {
    std::vector<gv::Vec2i>& candidates = m_candidates;
    candidates.clear();
    if (!map || !pattern.IsUsable()) return candidates;

    std::vector<Run>& runs = m_runs;
    runs.clear();
    // Splits each row into stretches of equal words: "##.#" becomes runs of length 2, 1 and 1.
    for (int32_t r = 0; r < pattern.height; ++r) {
        for (int32_t c = 0; c < pattern.width;) {
            const uint32_t word = pattern.WordAt(c, r);
            int32_t end = c + 1;
            while (end < pattern.width && pattern.WordAt(end, r) == word) ++end;
            runs.push_back({r, c, end - c, nullptr, nullptr, 0, 0});
            c = end;
        }
    }
    // These pointers are kept while later runs may add bitmaps, so the entries of m_indexes must
    // not move on insertion.
    for (Run& run : runs) run.index = &IndexFor(*map, pattern.WordAt(run.column, run.row));

    const int64_t xMin = area.xMin(), xMax = area.xMax(), yMin = area.yMin(), yMax = area.yMax();
    // Unless overstepping, x + width <= xMax and y + height - 1 <= yMax.
    const int64_t lastX = overstep ? xMax : std::min(xMax, xMax - pattern.width);
    const int64_t lastY = overstep ? yMax : std::min(yMax, yMax - pattern.height + 1);
    if (lastX < xMin || lastY < yMin) return candidates;
    const bool unchecked = PrepareUncheckedRuns(runs, xMin, lastX, yMin, lastY);
    for (int64_t y = yMin; y <= lastY; ++y) {
        for (int64_t x0 = xMin; x0 <= lastX; x0 += kBitsPerWord) {
            uint64_t hits = kAllBits;
            const int64_t count = std::min<int64_t>(kBitsPerWord, lastX - x0 + 1);
            // Masks off starts beyond lastX: with starts 0 to 69 the second batch keeps only its
            // low 6 bits.
            if (count < kBitsPerWord) hits = kAllBits >> (kBitsPerWord - count);
            if (unchecked) {
                // Batches advance by exactly 64 positions, so a run's shift stays the same and
                // only the word offset grows.
                const int64_t word = (x0 - xMin) >> 6;
                for (const Run& run : runs) {
                    const uint64_t* words = run.first + (y - yMin) * run.stride + word;
                    hits = UncheckedRunBits64(words, run.shift, run.length, hits);
                    if (!hits) break;
                }
            } else {
                for (const Run& run : runs) {
                    hits = run.index->RunBits64(x0 + run.column, y + run.row, run.length, hits);
                    if (!hits) break;
                }
            }
            // Taking the lowest bit first lists candidates left to right within a row, with y
            // rising, an order that unshuffled placement depends on.
            while (hits) {
                const int bit = std::countr_zero(hits);
                candidates.push_back({static_cast<int32_t>(x0 + bit), static_cast<int32_t>(y)});
                hits &= hits - 1;
            }
        }
    }
    return candidates;
}

void PatternSearch::ApplyPatternToTilemap(gv::Vec2i position, gv::TilemapLayer* map, const Pattern& pattern) {
    if (!map) return;
    // Must be read before the stamp: it tells which bitmaps were current and can be patched rather
    // than rebuilt.
    const uint64_t before = map->revision();
    PatternUtils::ApplyPatternToTilemap(position, map, pattern);
    if (!pattern.IsUsable() || map->revision() == before) return;
    const uint64_t after = map->revision();
    for (auto& [key, index] : m_indexes) {
        if (key.first != map->serial() || index.revision != before) continue;
        bool inside = true;
        for (int32_t r = 0; r < pattern.height && inside; ++r)
            for (int32_t c = 0; c < pattern.width && inside; ++c) {
                const int64_t x = int64_t{position.x} + c, y = int64_t{position.y} + r;
                if (x < index.originX || y < index.originY || x >= int64_t{index.originX} + index.width ||
                    y >= int64_t{index.originY} + index.height) {
                    inside = false;  // the layer grew past the bitmap: rebuild when next asked
                    break;
                }
                // Reads back what the layer now holds and applies the same matching rule as Build,
                // so a patched bit equals a rebuilt one. This relies on a stamp changing no cell
                // outside the pattern's block.
                const uint32_t cell = map->GetTile(static_cast<int32_t>(x), static_cast<int32_t>(y));
                index.Set(static_cast<int32_t>(x), static_cast<int32_t>(y),
                          cell == key.second || PatternUtils::CompareTileData(cell, key.second));
            }
        // A bitmap patched only in part keeps its old revision, which makes IndexFor rebuild it.
        if (inside) index.revision = after;
    }
}
