#pragma once
// The map editor's editing state and painting: the layer being painted, the tile data word a touch
// paints (the empty word erases), the mode, the tool, and the undo history.
//
// Every edit changes the current layer only and is one undo step: a stroke (from the first cell a
// touch paints until it lifts), a rectangle, a fill, a cleared layer. An edit that changes no cell
// leaves no step behind.
//
// Cells are found by the tilemap's own rule: floor((local + 0.00001) / cell size), so a point on a
// border, or a hair below it, belongs to the cell above or to the right.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/MapEditor/EditHistory.h"
#include "game/MapEditor/EditorState.h"
#include "game/MapEditor/EditorTool.h"

namespace gv {
class TilemapLayer;
class TilemapRenderer;
class Toggle;
}  // namespace gv

class MapEditorCore : public gv::Component {
    GV_COMPONENT(MapEditorCore)
public:
    // The tilemap's rounding margin: a point this close below a border counts as above it.
    static constexpr float kCellEpsilon = 0.00001f;
    // A fill never covers more cells than one layer of a map may hold.
    static constexpr int64_t kMaxFillCells = 4 * 1024 * 1024;

    // Asks the player a yes/no question with localized title and text keys; calls `onOk` on yes.
    // Answers false when a question is already open (the new one is not asked).
    using QuestionAsker =
        std::function<bool(const std::string& titleKey, const std::string& textKey, std::function<void()> onOk)>;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo.
    void Update() override;

    EditorState editorState() const { return m_editorState; }
    // Draw when true, View when false; the editing panels are shown exactly while drawing.
    void ChangeEditorState(bool state);

    // Makes the named layer current and sets the visibility toggle to that layer's visibility.
    void SetCurrentLayer(const std::string& layer);
    void SetCurrentItem(uint32_t tileData);
    gv::TilemapLayer* currentTilemap() const { return m_currentTilemap; }
    uint32_t currentTileData() const { return m_currentTileData; }

    EditorTool tool() const { return m_tool; }
    void SetTool(EditorTool tool) { m_tool = tool; }

    // The cell under a world position, on the current layer (or the group's grid without one).
    gv::Vec2i CellAt(gv::Vec2 worldPosition) const;
    // Paints the cell under a world position with the current word.
    void SetTile(gv::Vec2 worldPosition);
    // Paints one cell with the current word.
    void PaintCell(gv::Vec2i cell);
    // A touch's cells belong to one undo step between these two.
    void BeginStroke();
    void EndStroke();
    bool InStroke() const { return m_inStroke; }
    // Paints every cell of the rectangle with corners `from` and `to` (both included).
    void FillRectangle(gv::Vec2i from, gv::Vec2i to);
    // Paints the cells joined to `start` by sides that hold the same word as it, inside the map's
    // bounds (the rectangle around every layer's cells, grown to take in `start`).
    void FloodFill(gv::Vec2i start);

    // Shows (true) or hides (false) the current layer.
    void SetLayerVisibility(bool value);
    bool IsLayerVisible(const std::string& layer) const;
    // Asks in the question box before clearing the current layer (Ok clears, any other answer
    // leaves it); a second request while the question is open is ignored.
    void ClearLayer();
    // Clears the current layer now, as one undo step.
    void ClearCurrentLayer();

    bool Undo();
    bool Redo();
    const EditHistory& history() const { return m_history; }
    // Forgets every step, as when another map is opened.
    void ForgetHistory() { m_history.Clear(); }

    // Replaces the question box (tests); none: the box again.
    static void SetQuestionAsker(QuestionAsker asker) { s_askQuestion = std::move(asker); }
    // The question box's way of asking.
    static bool AskInPopup(const std::string& titleKey, const std::string& textKey, std::function<void()> onOk);

    gv::TilemapGroup* tilemapGroup() const { return m_tilemapGroup.Get(); }
    void SetTilemapGroup(gv::TilemapGroup* group) { m_tilemapGroup = group; }
    // Called after every change of cells, mode, layer or history (the panels follow it).
    std::vector<std::function<void()>> onChanged;

private:
    // Copies the current layer into the history the first time an edit changes a cell.
    void BeforeChange();
    void Notify();
    gv::TilemapRenderer* RendererOf(const std::string& layer) const;
    bool ApplyHeldShortcuts();

    gv::Ref<gv::TilemapGroup> m_tilemapGroup;
    gv::Ref<gv::Toggle> m_hideLayerToggle;
    gv::Ref<gv::GameObject> m_ui;
    gv::TilemapLayer* m_currentTilemap = nullptr;
    uint32_t m_currentTileData = 0xFFFFFFFFu;
    std::string m_clearTitleTextId;
    std::string m_clearContextTextId;
    EditorState m_editorState = EditorState::View;
    EditorTool m_tool = EditorTool::Brush;
    EditHistory m_history;
    bool m_inStroke = false;
    bool m_strokeRecorded = false;
    // A fill's queue, kept so repeated fills reuse its storage.
    std::vector<gv::Vec2i> m_fillQueue;

    static inline QuestionAsker s_askQuestion;
};
