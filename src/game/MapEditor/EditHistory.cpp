/*
 * Keeps whole-layer copies in two lists, with the newest step at the back of each. Record copies a
 * layer before an edit; Undo and Redo are the same Step with the lists exchanged. Step saves the
 * present cells to the other list, then writes the stored ones back. Layers are found again by
 * name at each step, so no pointer to a layer is held.
 */
#include "game/MapEditor/EditHistory.h"

#include <algorithm>

#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tilemap/TilemapLayer.h"

void EditHistory::Record(const gv::TilemapLayer& layer) {
    // Redo goes first so that its copies no longer count against the budget when Trim runs.
    m_redo.clear();
    m_undo.push_back(Take(layer));
    Trim(m_undo);
}

size_t EditHistory::Words(const std::deque<Snapshot>& steps) const {
    size_t words = 0;
    for (const Snapshot& step : steps) words += step.words.size();
    return words;
}

void EditHistory::Trim(std::deque<Snapshot>& steps) {
    while (steps.size() > m_maxSteps) steps.pop_front();
    // Both lists share the budget: what can be undone and what can be redone.
    while (steps.size() > 1 && Words(m_undo) + Words(m_redo) > m_maxWords) steps.pop_front();
}

bool EditHistory::Undo(gv::TilemapGroup& group) { return Step(group, m_undo, m_redo); }

bool EditHistory::Redo(gv::TilemapGroup& group) { return Step(group, m_redo, m_undo); }

void EditHistory::Clear() {
    m_undo.clear();
    m_redo.clear();
}

bool EditHistory::Step(gv::TilemapGroup& group, std::deque<Snapshot>& from, std::deque<Snapshot>& to) {
    if (from.empty()) return false;
    // A step whose layer is gone is dropped, or it would block the older steps beneath it for
    // good.
    gv::TilemapLayer* layer = group.FindLayer(from.back().layerName);
    if (!layer) {
        from.pop_back();
        return false;
    }
    // The present cells must be copied before Restore overwrites them. Trim shortens only `to`, so
    // the step about to be restored stays in place, though its words still count towards the
    // budget.
    to.push_back(Take(*layer));
    Trim(to);
    Restore(*layer, from.back());
    from.pop_back();
    layer->RebuildMeshes();
    return true;
}

EditHistory::Snapshot EditHistory::Take(const gv::TilemapLayer& layer) {
    Snapshot snapshot;
    snapshot.layerName = layer.name();
    snapshot.hasExtent = layer.HasExtent();
    // A layer without an extent is stored with no words; Restore answers that by clearing the
    // layer.
    if (!snapshot.hasExtent) return snapshot;
    snapshot.minX = layer.minX();
    snapshot.minY = layer.minY();
    snapshot.width = layer.gridWidth();
    snapshot.height = layer.gridHeight();
    snapshot.words.resize(static_cast<size_t>(snapshot.width) * static_cast<size_t>(snapshot.height));
    for (int32_t row = 0; row < snapshot.height; ++row) {
        const int32_t y = snapshot.minY + row;
        uint32_t* out = snapshot.words.data() + static_cast<size_t>(row) * static_cast<size_t>(snapshot.width);
        // A row span is copied in one go; where the layer gives none, the row is read cell by
        // cell.
        if (const uint32_t* span = layer.RowSpan(snapshot.minX, y, snapshot.width)) {
            std::copy(span, span + snapshot.width, out);
        } else {
            for (int32_t column = 0; column < snapshot.width; ++column)
                out[column] = layer.GetTile(snapshot.minX + column, y);
        }
    }
    return snapshot;
}

uint32_t EditHistory::WordAt(const Snapshot& snapshot, int32_t x, int32_t y) {
    // Widened to 64 bits so that the subtraction cannot overflow. With minX -2 and width 4, x = 1
    // in the second row gives column 3, row 1 and word 1 * 4 + 3 = 7.
    const int64_t column = static_cast<int64_t>(x) - snapshot.minX;
    const int64_t row = static_cast<int64_t>(y) - snapshot.minY;
    if (!snapshot.hasExtent || column < 0 || row < 0 || column >= snapshot.width || row >= snapshot.height)
        return gv::TileData::kEmptyWord;
    return snapshot.words[static_cast<size_t>(row * snapshot.width + column)];
}

void EditHistory::Restore(gv::TilemapLayer& layer, const Snapshot& snapshot) {
    if (!snapshot.hasExtent) {
        layer.Clear();
        return;
    }
    // Every cell either side holds: the stored extent, and whatever the layer has grown to since.
    int32_t minX = snapshot.minX;
    int32_t minY = snapshot.minY;
    // Inclusive bounds: minX -2 and width 4 end at 1. If the layer has since grown to 3, columns 2
    // and 3 lie outside the copy and are set to the empty word.
    int32_t maxX = snapshot.minX + snapshot.width - 1;
    int32_t maxY = snapshot.minY + snapshot.height - 1;
    if (layer.HasExtent()) {
        minX = std::min(minX, layer.minX());
        minY = std::min(minY, layer.minY());
        maxX = std::max(maxX, layer.maxX());
        maxY = std::max(maxY, layer.maxY());
    }
    for (int32_t y = minY; y <= maxY; ++y) {
        for (int32_t x = minX; x <= maxX; ++x) {
            const uint32_t word = WordAt(snapshot, x, y);
            if (layer.GetTile(x, y) != word) layer.SetTile(x, y, word);
        }
    }
}
