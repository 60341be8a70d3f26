#pragma once
// One named tile layer: a dense, growable grid of tile data words. Cell size is one world unit, so a
// grid cell and a local position of the same integer coordinates name the same cell.
//
// The extent is the smallest and largest grid x and y written since the last Clear (any word counts,
// the empty word included); Trim shrinks it to the cells that hold a tile. Reading outside what was
// written gives the empty word.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/RectI.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"
#include "engine/Tilemap/TileData.h"

namespace gv {

class GameObject;
class TilemapGroup;

class TilemapLayer {
public:
    using Listener = std::function<void(TilemapLayer&)>;

    TilemapLayer(TilemapGroup& group, std::string name);
    ~TilemapLayer();
    TilemapLayer(const TilemapLayer&) = delete;
    TilemapLayer& operator=(const TilemapLayer&) = delete;

    const std::string& name() const { return m_name; }
    // Unique for the life of the process: caches of layer contents key on it.
    uint64_t serial() const { return m_serial; }
    // Advances whenever a cell's word changes (and on Clear), so caches can tell they are stale.
    uint64_t revision() const { return m_revision; }
    TilemapGroup& group() const { return *m_group; }

    uint32_t GetTile(int32_t x, int32_t y) const {
        const int64_t lx = static_cast<int64_t>(x) - m_originX;
        const int64_t ly = static_cast<int64_t>(y) - m_originY;
        if (lx < 0 || ly < 0 || lx >= m_capacityWidth || ly >= m_capacityHeight) return TileData::kEmptyWord;
        return m_cells[static_cast<size_t>(ly * m_capacityWidth + lx)];
    }
    uint32_t GetTile(Vec2i cell) const { return GetTile(cell.x, cell.y); }
    // The stored words of row y from x to x + count - 1, for scans that read many cells; nullptr when
    // part of that span lies outside the storage (read those cells with GetTile: they are empty).
    const uint32_t* RowSpan(int32_t x, int32_t y, int32_t count) const {
        const int64_t lx = static_cast<int64_t>(x) - m_originX;
        const int64_t ly = static_cast<int64_t>(y) - m_originY;
        if (lx < 0 || ly < 0 || ly >= m_capacityHeight || lx + count > m_capacityWidth) return nullptr;
        return m_cells.data() + static_cast<size_t>(ly * m_capacityWidth + lx);
    }
    // The cell that contains a local position (cells are one unit: cell (x, y) spans x..x+1, y..y+1).
    uint32_t GetTileAtLocalPosition(Vec2 localPosition) const;
    // Brush id of the word at the cell: -1 for the empty word.
    int GetBrushId(int32_t x, int32_t y) const { return TileData::BrushIdOf(GetTile(x, y)); }

    // Writes the word, grows the extent, and replaces the cell's tile object when the word changes.
    void SetTile(int32_t x, int32_t y, uint32_t word);
    void SetTile(Vec2i cell, uint32_t word) { SetTile(cell.x, cell.y, word); }
    // The same as SetTile on every cell of the rectangle, row by row from the bottom (nothing for
    // zero or negative sizes), in one pass where no tile object is involved.
    void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t word);
    // The same as SetTile on every cell of `area` with the next of `words` (row by row from the
    // bottom, each row from the left; area.width * area.height words), in one pass over the storage:
    // a map of tens of thousands of cells is opened in a frame. Tile objects are made in cell order,
    // each seeing the layer as the cells before it left it.
    void SetTiles(const RectI& area, const uint32_t* words);

    // Makes room for the cells of `area` in one step (a level about to be filled): the storage only,
    // the extent and the words stay as they are.
    void Reserve(const RectI& area);

    // Empties every cell, removes every tile object and resets the extent.
    void Clear();
    // Shrinks the extent to the cells that hold a tile (empty extent when none does).
    void Trim();

    bool HasExtent() const { return m_hasExtent; }
    // Inclusive bounds; an empty layer answers minX 0, minY 0, maxX -1, maxY -1.
    int32_t minX() const { return HasExtent() ? m_minX : 0; }
    int32_t minY() const { return HasExtent() ? m_minY : 0; }
    int32_t maxX() const { return HasExtent() ? m_maxX : -1; }
    int32_t maxY() const { return HasExtent() ? m_maxY : -1; }
    int32_t gridWidth() const { return maxX() - minX() + 1; }
    int32_t gridHeight() const { return maxY() - minY() + 1; }
    // (minX, minY, gridWidth, gridHeight).
    RectI extent() const { return {minX(), minY(), gridWidth(), gridHeight()}; }

    // The object created for the tile at this cell, or none.
    GameObject* GetTileObject(Vec2i cell) const;
    size_t tileObjectCount() const { return m_tileObjects.size(); }

    // The tile to draw at a cell: the word's own tile id, or the one its brush picks. 0xFFFF for none.
    uint16_t VisibleTileId(int32_t x, int32_t y) const;

    // Drawing and collision are built by their own systems; they listen here.
    std::vector<Listener> OnMeshRebuild;
    std::vector<Listener> OnCollidersRebuild;
    void RebuildMeshes();
    void RebuildColliders();
    // Meshes, colliders, tile objects and brushes all at once.
    void Refresh();

    // Creates the objects held back during a level build, row by row from the bottom, left to right.
    void CreateHeldBackTileObjects();

private:
    void Grow(int32_t x, int32_t y);
    // The storage at cell (x, y), which must lie inside it.
    uint32_t* RowStart(int64_t x, int64_t y);
    // Grows the extent to cover the given bounds (inclusive).
    void IncludeInExtent(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
    void ReplaceTileObject(Vec2i cell, uint32_t word);
    void RemoveTileObject(Vec2i cell);
    void CreateTileObject(Vec2i cell, uint32_t word);

    TilemapGroup* m_group;
    std::string m_name;
    uint64_t m_serial;
    uint64_t m_revision = 0;
    // Storage covers m_originX .. m_originX + m_capacityWidth - 1 (likewise y); it only grows.
    std::vector<uint32_t> m_cells;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_capacityWidth = 0;
    int32_t m_capacityHeight = 0;
    int32_t m_minX = 0;
    int32_t m_minY = 0;
    int32_t m_maxX = -1;
    int32_t m_maxY = -1;
    bool m_hasExtent = false;
    // Few cells carry objects, so they are kept by cell rather than in the grid.
    std::unordered_map<Vec2i, Ref<GameObject>, Vec2iHash> m_tileObjects;
};

}  // namespace gv
