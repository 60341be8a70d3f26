/*
 * Keeps a layer's words in one row-major vector that covers a rectangle with spare room around the
 * written cells; a movable origin lets grid coordinates be negative. A write makes sure the
 * storage covers the cell, stores the word and widens the extent, and a changed word then advances
 * the revision and swaps the cell's tile object. The extent stays inside the storage, so Clear and
 * CreateHeldBackTileObjects can walk it without bounds checks. Tile objects come from the group's
 * factory, which is handed this layer, so the words and extent are brought up to date before it is
 * called.
 */
#include "engine/Tilemap/TilemapLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TilemapGroup.h"

namespace gv {

namespace {
// Growing by at least this many cells on a side keeps a level build from reallocating per row.
constexpr int32_t kMinimumGrowthCells = 32;
}  // namespace

namespace {
uint64_t NextLayerSerial() {
    static uint64_t next = 0;
    // Increments before returning, so the first layer gets 1 and 0 is never a layer's serial.
    return ++next;
}
}  // namespace

TilemapLayer::TilemapLayer(TilemapGroup& group, std::string name)
    : m_group(&group), m_name(std::move(name)), m_serial(NextLayerSerial()) {}

TilemapLayer::~TilemapLayer() = default;

uint32_t TilemapLayer::GetTileAtLocalPosition(Vec2 localPosition) const {
    // Floor rather than a plain cast, which rounds toward zero: x = -0.5 lies in cell -1, but a
    // cast would give 0.
    return GetTile(static_cast<int32_t>(std::floor(localPosition.x)), static_cast<int32_t>(std::floor(localPosition.y)));
}

void TilemapLayer::SetTile(int32_t x, int32_t y, uint32_t word) {
    int64_t lx = static_cast<int64_t>(x) - m_originX;
    int64_t ly = static_cast<int64_t>(y) - m_originY;
    if (lx < 0 || ly < 0 || lx >= m_capacityWidth || ly >= m_capacityHeight) {
        Grow(x, y);
        // Grow may have moved the origin, so the offsets computed above no longer hold. On a fresh
        // layer SetTile(0, 0) puts the origin at -16, which makes both offsets 16 and the index 16
        // * 32 + 16 = 528.
        lx = static_cast<int64_t>(x) - m_originX;
        ly = static_cast<int64_t>(y) - m_originY;
    }
    uint32_t& cell = m_cells[static_cast<size_t>(ly * m_capacityWidth + lx)];
    const uint32_t old = cell;
    cell = word;
    // The extent counts writes, not tiles, so it is updated even when the word is empty or
    // unchanged.
    if (!m_hasExtent) {
        m_minX = m_maxX = x;
        m_minY = m_maxY = y;
        m_hasExtent = true;
    } else {
        m_minX = std::min(m_minX, x);
        m_maxX = std::max(m_maxX, x);
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
    }
    // Rewriting the same word keeps caches valid and leaves the existing tile object alone. The
    // object is replaced last because creating it may grow the storage, after which the cell
    // reference must not be used.
    if (old != word) {
        ++m_revision;
        ReplaceTileObject({x, y}, word);
    }
}

void TilemapLayer::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t word) {
    if (width <= 0 || height <= 0) return;
    // Worked out in 64 bits, since x + width can pass the 32-bit range.
    const int64_t lastX = int64_t{x} + width - 1;
    const int64_t lastY = int64_t{y} + height - 1;
    // Tile objects come and go per cell (and in cell order): let SetTile handle them. So does a
    // rectangle reaching past 32-bit coordinates.
    const bool objectsInvolved = !m_tileObjects.empty() || (!m_group->IsHoldingTileObjects() && word != TileData::kEmptyWord &&
                                                            m_group->brushes() &&
                                                            m_group->brushes()->HasTileObject(TileData::UnpackedBrushIdOf(word)));
    if (objectsInvolved || lastX > INT32_MAX || lastY > INT32_MAX) {
        for (int64_t i = 0; i < height; ++i)
            for (int64_t j = 0; j < width; ++j) SetTile(static_cast<int32_t>(x + j), static_cast<int32_t>(y + i), word);
        return;
    }
    SetTile(x, y, word);  // grows the storage and the extent for both corners
    SetTile(static_cast<int32_t>(lastX), static_cast<int32_t>(lastY), word);
    // Storage is a rectangle, so once two opposite corners are inside it every row between them is
    // too, and the rows can be filled without checks.
    for (int64_t row = y; row <= lastY; ++row) {
        const size_t start = static_cast<size_t>((row - m_originY) * m_capacityWidth + (int64_t{x} - m_originX));
        std::fill_n(m_cells.begin() + static_cast<ptrdiff_t>(start), width, word);
    }
    // One step for the whole fill; it is taken even if every cell already held the word, which
    // costs caches a needless rebuild at most.
    ++m_revision;
}

void TilemapLayer::SetTiles(const RectI& area, const uint32_t* words) {
    if (area.width <= 0 || area.height <= 0) return;
    const int64_t lastX = int64_t{area.x} + area.width - 1;
    const int64_t lastY = int64_t{area.y} + area.height - 1;
    // Room for the whole area is made up front, so the row pointers below stay valid unless a tile
    // object grows the storage.
    Reserve(area);
    // Reserve declines an area reaching past 32-bit coordinates: that one goes cell by cell.
    if (lastX > INT32_MAX || lastY > INT32_MAX || !RowSpan(area.x, area.y, area.width) ||
        !RowSpan(area.x, static_cast<int32_t>(lastY), area.width)) {
        size_t next = 0;
        for (int64_t y = area.y; y <= lastY; ++y)
            for (int64_t x = area.x; x <= lastX; ++x) SetTile(static_cast<int32_t>(x), static_cast<int32_t>(y), words[next++]);
        return;
    }
    const uint32_t* from = words;
    for (int64_t y = area.y; y <= lastY; ++y, from += area.width) {
        uint32_t* row = RowStart(area.x, y);
        for (int32_t i = 0; i < area.width; ++i) {
            const uint32_t word = from[i];
            // An unchanged cell neither advances the revision nor replaces its object. It still
            // counts as written: the call after the loops takes the full area into the extent.
            if (row[i] == word) continue;
            row[i] = word;
            ++m_revision;
            const int64_t x = int64_t{area.x} + i;
            // What SetTile would have made of the extent by now: the rows below in full, this row up to x.
            IncludeInExtent(area.x, area.y, static_cast<int32_t>(y > area.y ? lastX : x), static_cast<int32_t>(y));
            ReplaceTileObject({static_cast<int32_t>(x), static_cast<int32_t>(y)}, word);
            // A tile object made just now may have grown the storage.
            row = RowStart(area.x, y);
        }
    }
    IncludeInExtent(area.x, area.y, static_cast<int32_t>(lastX), static_cast<int32_t>(lastY));
}

// Does no bounds check. The pointer is good only until Grow or Reserve replaces the cells.
uint32_t* TilemapLayer::RowStart(int64_t x, int64_t y) {
    return m_cells.data() + static_cast<size_t>((y - m_originY) * m_capacityWidth + (x - m_originX));
}

// The first bounds are taken as they are. Merging them with the cleared values (0 and -1) would
// wrongly pull cells near the origin into the extent.
void TilemapLayer::IncludeInExtent(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    if (!m_hasExtent) {
        m_minX = minX;
        m_minY = minY;
        m_maxX = maxX;
        m_maxY = maxY;
        m_hasExtent = true;
        return;
    }
    m_minX = std::min(m_minX, minX);
    m_minY = std::min(m_minY, minY);
    m_maxX = std::max(m_maxX, maxX);
    m_maxY = std::max(m_maxY, maxY);
}

// Makes the storage cover (x, y) while every stored word keeps its grid coordinates. Only a side
// that was missed moves: with columns -16..15 stored, a write at x = 20 adds a margin of 32 past
// it, so the exclusive end becomes 53 and the width 69. The extent is left to the caller.
void TilemapLayer::Grow(int32_t x, int32_t y) {
    if (m_capacityWidth == 0) {
        m_originX = x - kMinimumGrowthCells / 2;
        m_originY = y - kMinimumGrowthCells / 2;
        m_capacityWidth = kMinimumGrowthCells;
        m_capacityHeight = kMinimumGrowthCells;
        m_cells.assign(static_cast<size_t>(m_capacityWidth) * static_cast<size_t>(m_capacityHeight), TileData::kEmptyWord);
        return;
    }
    // Grow the side that was missed by at least half the current size, so repeated writes stay cheap.
    const int64_t growX = std::max<int64_t>(kMinimumGrowthCells, m_capacityWidth / 2);
    const int64_t growY = std::max<int64_t>(kMinimumGrowthCells, m_capacityHeight / 2);
    int64_t newMinX = m_originX, newMinY = m_originY;
    int64_t newMaxX = static_cast<int64_t>(m_originX) + m_capacityWidth;  // exclusive
    int64_t newMaxY = static_cast<int64_t>(m_originY) + m_capacityHeight;
    if (x < newMinX) newMinX = static_cast<int64_t>(x) - growX;
    if (x >= newMaxX) newMaxX = static_cast<int64_t>(x) + 1 + growX;
    if (y < newMinY) newMinY = static_cast<int64_t>(y) - growY;
    if (y >= newMaxY) newMaxY = static_cast<int64_t>(y) + 1 + growY;
    // Keep the grid inside 32-bit coordinates.
    newMinX = std::max<int64_t>(newMinX, INT32_MIN);
    newMinY = std::max<int64_t>(newMinY, INT32_MIN);
    newMaxX = std::min<int64_t>(newMaxX, static_cast<int64_t>(INT32_MAX) + 1);
    newMaxY = std::min<int64_t>(newMaxY, static_cast<int64_t>(INT32_MAX) + 1);

    const auto width = static_cast<int32_t>(newMaxX - newMinX);
    const auto height = static_cast<int32_t>(newMaxY - newMinY);
    // Starts out empty, so the new margin reads as unwritten cells.
    std::vector<uint32_t> cells(static_cast<size_t>(width) * static_cast<size_t>(height), TileData::kEmptyWord);
    for (int32_t row = 0; row < m_capacityHeight; ++row) {
        const auto src = m_cells.begin() + static_cast<ptrdiff_t>(row) * m_capacityWidth;
        // The old block shifts by however far the origin moved down or left. If the left edge goes
        // from -16 to -52, old column 0 lands in new column 36.
        const int64_t dstRow = static_cast<int64_t>(m_originY) + row - newMinY;
        const int64_t dstCol = static_cast<int64_t>(m_originX) - newMinX;
        std::copy(src, src + m_capacityWidth, cells.begin() + static_cast<ptrdiff_t>(dstRow * width + dstCol));
    }
    m_cells = std::move(cells);
    m_originX = static_cast<int32_t>(newMinX);
    m_originY = static_cast<int32_t>(newMinY);
    m_capacityWidth = width;
    m_capacityHeight = height;
}

void TilemapLayer::Clear() {
    // Advances even when the layer was already empty.
    ++m_revision;
    // Keep the storage: the next level is usually about as large. Only the extent can hold words
    // (nothing outside it was written since the last clear, and trimming drops only empty cells).
    if (m_hasExtent) {
        const size_t width = static_cast<size_t>(int64_t{m_maxX} - m_minX + 1);
        for (int32_t y = m_minY; y <= m_maxY; ++y) {
            const size_t start = static_cast<size_t>((int64_t{y} - m_originY) * m_capacityWidth + (int64_t{m_minX} - m_originX));
            std::fill_n(m_cells.begin() + static_cast<ptrdiff_t>(start), width, TileData::kEmptyWord);
        }
    }
    while (!m_tileObjects.empty()) RemoveTileObject(m_tileObjects.begin()->first);
    // Reset after the objects are gone, to the same values a new layer starts with.
    m_hasExtent = false;
    m_minX = m_minY = 0;
    m_maxX = m_maxY = -1;
}

// Changes neither words, storage nor revision. Only empty cells fall outside the new extent, which
// is what lets Clear wipe just the extent.
void TilemapLayer::Trim() {
    if (!m_hasExtent) return;
    // Inverted bounds: the first tile found replaces all four, and if there is none minX stays
    // above maxX, which is the test for an empty layer below.
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (int32_t y = m_minY; y <= m_maxY; ++y) {
        for (int32_t x = m_minX; x <= m_maxX; ++x) {
            if (GetTile(x, y) == TileData::kEmptyWord) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (minX > maxX) {
        m_hasExtent = false;
        m_minX = m_minY = 0;
        m_maxX = m_maxY = -1;
        return;
    }
    m_minX = minX;
    m_minY = minY;
    m_maxX = maxX;
    m_maxY = maxY;
}

GameObject* TilemapLayer::GetTileObject(Vec2i cell) const {
    auto it = m_tileObjects.find(cell);
    return it == m_tileObjects.end() ? nullptr : it->second.Get();
}

// A tile id stored in the word wins. Otherwise the brush picks one from a mask of the four direct
// neighbours that share its brush id; same-brush cells above and to the right give kNeighbourUp |
// kNeighbourRight. Changing one cell can therefore change what its neighbours show.
uint16_t TilemapLayer::VisibleTileId(int32_t x, int32_t y) const {
    const uint32_t word = GetTile(x, y);
    if (word == TileData::kEmptyWord) return TileData::kNoTileId;
    const uint16_t own = TileData::TileIdOf(word);
    if (own != TileData::kNoTileId) return own;
    const int brushId = TileData::UnpackedBrushIdOf(word);
    const TileBrush* brush = m_group->FindBrush(brushId);
    if (!brush) return TileData::kNoTileId;
    // Compares brush ids only, so a neighbour with its own tile id still connects. Cells outside
    // the storage read as empty.
    auto same = [&](int32_t nx, int32_t ny) { return TileData::BrushIdOf(GetTile(nx, ny)) == brushId; };
    int mask = 0;
    if (same(x, y + 1)) mask |= TileBrush::kNeighbourUp;
    if (same(x + 1, y)) mask |= TileBrush::kNeighbourRight;
    if (same(x, y - 1)) mask |= TileBrush::kNeighbourDown;
    if (same(x - 1, y)) mask |= TileBrush::kNeighbourLeft;
    return brush->VisibleTileId(mask);
}

void TilemapLayer::RebuildMeshes() {
    // Listeners run at once, in the order they were added. They must not add to or remove from
    // this list during the call, since the loop is iterating over it.
    for (auto& listener : OnMeshRebuild) listener(*this);
}

void TilemapLayer::RebuildColliders() {
    for (auto& listener : OnCollidersRebuild) listener(*this);
}

void TilemapLayer::Refresh() {
    RebuildMeshes();
    RebuildColliders();
}

// Calls CreateTileObject directly, so the group's holding flag, which ReplaceTileObject obeys, is
// not consulted here.
void TilemapLayer::CreateHeldBackTileObjects() {
    const TileBrushSet* brushes = m_group->brushes();
    if (!m_hasExtent || !m_group->tileObjectFactory() || !brushes) return;
    const int32_t width = gridWidth();
    for (int32_t y = m_minY; y <= m_maxY; ++y) {
        // The extent always lies inside the storage.
        const uint32_t* row = RowSpan(m_minX, y, width);
        for (int32_t i = 0; i < width; ++i) {
            const uint32_t word = row[i];
            if (word == TileData::kEmptyWord || !brushes->HasTileObject(TileData::UnpackedBrushIdOf(word))) continue;
            const Vec2i cell{m_minX + i, y};
            // Cells that already have an object are skipped, so a repeated call fills in only what
            // is missing.
            if (m_tileObjects.count(cell)) continue;
            CreateTileObject(cell, word);
        }
    }
}

void TilemapLayer::Reserve(const RectI& area) {
    if (area.width <= 0 || area.height <= 0) return;
    const int64_t lastX = int64_t{area.x} + area.width - 1, lastY = int64_t{area.y} + area.height - 1;
    // The size limits leave room to add the margin to a 32-bit capacity. An area that fails them
    // is declined without a sign, so SetTiles checks with RowSpan afterwards.
    if (lastX > INT32_MAX || lastY > INT32_MAX || area.width > INT32_MAX - kMinimumGrowthCells ||
        area.height > INT32_MAX - kMinimumGrowthCells)
        return;
    if (m_capacityWidth == 0) {
        // Room for the whole area at once, with the usual margin for what grows past it.
        m_originX = area.x - kMinimumGrowthCells / 2;
        // Half the margin goes on each side: 100 columns from x = 0 give a capacity of 132 that
        // covers -16..115.
        m_originY = area.y - kMinimumGrowthCells / 2;
        m_capacityWidth = area.width + kMinimumGrowthCells;
        m_capacityHeight = area.height + kMinimumGrowthCells;
        m_cells.assign(static_cast<size_t>(m_capacityWidth) * static_cast<size_t>(m_capacityHeight), TileData::kEmptyWord);
        return;
    }
    // Grows once toward each corner that lies outside.
    if (RowSpan(area.x, area.y, 1) == nullptr) Grow(area.x, area.y);
    if (RowSpan(static_cast<int32_t>(lastX), static_cast<int32_t>(lastY), 1) == nullptr)
        Grow(static_cast<int32_t>(lastX), static_cast<int32_t>(lastY));
}

// The old object goes even while the group is holding objects back; only the creation of the new
// one is put off.
void TilemapLayer::ReplaceTileObject(Vec2i cell, uint32_t word) {
    if (!m_tileObjects.empty()) RemoveTileObject(cell);
    if (!m_group->IsHoldingTileObjects()) CreateTileObject(cell, word);
}

void TilemapLayer::RemoveTileObject(Vec2i cell) {
    auto it = m_tileObjects.find(cell);
    if (it == m_tileObjects.end()) return;
    // Copied out because erasing destroys the map's entry. The entry is gone before the factory
    // runs, so GetTileObject already answers none for this cell.
    Ref<GameObject> object = it->second;
    m_tileObjects.erase(it);
    if (TileObjectFactory* factory = m_group->tileObjectFactory(); factory && object) factory->DestroyTileObject(object);
}

void TilemapLayer::CreateTileObject(Vec2i cell, uint32_t word) {
    TileObjectFactory* factory = m_group->tileObjectFactory();
    if (!factory || word == TileData::kEmptyWord) return;
    const TileBrush* brush = m_group->FindBrush(TileData::UnpackedBrushIdOf(word));
    if (!brush || !brush->HasTileObject()) return;
    Ref<GameObject> object = factory->CreateTileObject(*brush, cell, *this);
    // A factory may decline by returning null. No entry is stored then, and GetTileObject keeps
    // answering none.
    if (object) m_tileObjects[cell] = object;
}

}  // namespace gv
