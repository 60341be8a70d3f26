#pragma once
// Undo and redo for the map editor. Every edit (a stroke, a rectangle, a fill, a cleared layer)
// changes one layer, so a step keeps a copy of that layer's cells from before the edit; our maps
// are small (a 200 x 100 layer is 80 KB), so whole copies stay simple and exact. Undoing a step
// keeps a copy of the layer as it was, for redo; a new edit forgets what could be redone.
//
// At most kMaxSteps steps are kept: recording one more forgets the oldest. The copies of a huge map
// could still fill a phone's memory, so the oldest steps also go while all copies together hold more
// than kMaxWords cells (the newest step always stays).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace gv {
class TilemapGroup;
class TilemapLayer;
}  // namespace gv

class EditHistory {
public:
    static constexpr size_t kMaxSteps = 100;
    // 64 MB of copies: a hundred steps of a 400 x 400 layer.
    static constexpr size_t kMaxWords = 16 * 1024 * 1024;

    explicit EditHistory(size_t maxSteps = kMaxSteps, size_t maxWords = kMaxWords)
        : m_maxSteps(maxSteps), m_maxWords(maxWords) {}

    // The layer as it is now, before an edit changes it.
    void Record(const gv::TilemapLayer& layer);
    // Puts the layer of the last step back; false when there is nothing to undo (or its layer is gone).
    bool Undo(gv::TilemapGroup& group);
    bool Redo(gv::TilemapGroup& group);
    void Clear();

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    size_t undoCount() const { return m_undo.size(); }
    size_t redoCount() const { return m_redo.size(); }

private:
    // One layer's cells over its extent.
    struct Snapshot {
        std::string layerName;
        bool hasExtent = false;
        int32_t minX = 0;
        int32_t minY = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint32_t> words;  // row by row from minY, each row from minX
    };

    static Snapshot Take(const gv::TilemapLayer& layer);
    static uint32_t WordAt(const Snapshot& snapshot, int32_t x, int32_t y);
    // Writes only the cells that differ, so tile objects of unchanged cells stay as they are.
    static void Restore(gv::TilemapLayer& layer, const Snapshot& snapshot);
    // Moves the newest step of `from` onto `to`, swapping the layer's cells with the stored ones.
    bool Step(gv::TilemapGroup& group, std::deque<Snapshot>& from, std::deque<Snapshot>& to);
    // Keeps `steps` within the limits, forgetting its oldest entries.
    void Trim(std::deque<Snapshot>& steps);
    size_t Words(const std::deque<Snapshot>& steps) const;

    size_t m_maxSteps;
    size_t m_maxWords;
    std::deque<Snapshot> m_undo;
    std::deque<Snapshot> m_redo;
};
