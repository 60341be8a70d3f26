/*
 * Applies the editor's painting, filling, clearing, undo and redo to the current layer and tells
 * listeners afterwards. Painting runs inside a stroke: BeginStroke arms it, BeforeChange copies
 * the layer into the history ahead of the first changed cell, and EndStroke closes it and notifies
 * if a copy was made. A single painted cell opens a stroke of its own when none is open.
 * Operations that switch layers or touch the history end an open stroke first, so that one
 * recorded copy never has to stand for two edits.
 */
#include "game/MapEditor/MapEditorCore.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/UI/Toggle.h"
#include "game/Common/GVDebug.h"
#include "game/MapEditor/MapFile.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/PopupDialog.h"

namespace {

// Whether a layer that also holds `cell` still fits a map file, so that every map the editor saves
// loads again.
bool FitsMap(const gv::TilemapLayer& layer, gv::Vec2i cell) {
    if (cell.x < MapFile::kMinCoordinate || cell.x > MapFile::kMaxCoordinate || cell.y < MapFile::kMinCoordinate ||
        cell.y > MapFile::kMaxCoordinate)
        return false;
    // An empty layer would hold this one cell alone, so the coordinate check is enough.
    if (!layer.HasExtent()) return true;
    // Measures the rectangle as it would be with the cell added: columns 0 to 9 plus a cell at 12
    // give a width of 13. The 64-bit subtraction keeps far-apart coordinates from overflowing.
    const int64_t width = static_cast<int64_t>(std::max(layer.maxX(), cell.x)) - std::min(layer.minX(), cell.x) + 1;
    const int64_t height = static_cast<int64_t>(std::max(layer.maxY(), cell.y)) - std::min(layer.minY(), cell.y) + 1;
    return width <= MapFile::kMaxSideCells && height <= MapFile::kMaxSideCells &&
           width * height <= MapFile::kMaxLayerCells;
}

}  // namespace

void MapEditorCore::Reflect(gv::Reflector& r) {
    r.Field("m_tilemapGroup", m_tilemapGroup);
    r.Field("m_hideLayerToggle", m_hideLayerToggle);
    r.Field("m_ui", m_ui);
    r.Field("m_clearTitleTextId", m_clearTitleTextId);
    r.Field("m_clearContextTextId", m_clearContextTextId);
    r.Field("m_tool", m_tool);
}

void MapEditorCore::Awake() {
    // Brings the panels in line with the starting mode, before ChangeEditorState has run.
    if (gv::GameObject* ui = m_ui.Get()) ui->SetActive(m_editorState == EditorState::Draw);
}

void MapEditorCore::Update() { ApplyHeldShortcuts(); }

bool MapEditorCore::ApplyHeldShortcuts() {
    const gv::VirtualInput& input = gv::VirtualInput::Shared();
    if (!input.IsControlHeld()) return false;
    const bool shift = input.IsKeyHeld(SDLK_LSHIFT) || input.IsKeyHeld(SDLK_RSHIFT);
    bool acted = false;
    for (SDL_Keycode key : input.keysPressed()) {
        // The call stands before the || so that it still runs when an earlier key has already
        // acted.
        if (key == SDLK_z && !shift) acted = Undo() || acted;
        if (key == SDLK_y || (key == SDLK_z && shift)) acted = Redo() || acted;
    }
    return acted;
}

void MapEditorCore::ChangeEditorState(bool state) {
    m_editorState = state ? EditorState::Draw : EditorState::View;
    if (gv::GameObject* ui = m_ui.Get()) ui->SetActive(state);
    // A stroke never outlives the mode it was started in.
    if (!state) EndStroke();
    Notify();
}

void MapEditorCore::SetCurrentLayer(const std::string& layer) {
    gv::TilemapGroup* group = m_tilemapGroup.Get();
    if (!group) return;
    // Must come before the switch: BeforeChange records once per stroke, so a stroke carried over
    // to another layer would change that layer with no copy to undo to.
    EndStroke();
    m_currentTilemap = group->FindLayer(layer);
    // The current layer is now null, and painting, filling and clearing do nothing until a known
    // layer is chosen.
    if (!m_currentTilemap) GVDebug::LogWarning(*this, "no layer named " + layer);
    if (gv::Toggle* toggle = m_hideLayerToggle.Get()) toggle->SetIsOn(IsLayerVisible(layer));
    Notify();
}

void MapEditorCore::SetCurrentItem(uint32_t tileData) {
    m_currentTileData = tileData;
    Notify();
}

gv::Vec2i MapEditorCore::CellAt(gv::Vec2 worldPosition) const {
    gv::Vec3 local{worldPosition.x, worldPosition.y, 0.0f};
    if (const gv::TilemapGroup* group = m_tilemapGroup.Get())
        local = group->transform().InverseTransformPoint(local);
    // Cells are one world unit.
    return {static_cast<int32_t>(std::floor(local.x + kCellEpsilon)),
            static_cast<int32_t>(std::floor(local.y + kCellEpsilon))};
}

void MapEditorCore::SetTile(gv::Vec2 worldPosition) {
    // Opens a stroke only when the caller has none; PaintCell then finds it open and joins it.
    const bool single = !m_inStroke;
    if (single) BeginStroke();
    PaintCell(CellAt(worldPosition));
    if (single) EndStroke();
}

void MapEditorCore::PaintCell(gv::Vec2i cell) {
    gv::TilemapLayer* layer = m_currentTilemap;
    // Checked before a stroke is opened or a copy made, so repainting a cell with its own word
    // costs no undo step.
    if (!layer || layer->GetTile(cell) == m_currentTileData || !FitsMap(*layer, cell)) return;
    const bool single = !m_inStroke;
    if (single) BeginStroke();
    // Has to precede SetTile, because the history needs the layer as it was before the edit.
    BeforeChange();
    layer->SetTile(cell, m_currentTileData);
    layer->RebuildMeshes();
    if (single) EndStroke();
}

void MapEditorCore::BeginStroke() {
    m_inStroke = true;
    // Nothing is copied yet; the copy waits for a cell that really changes.
    m_strokeRecorded = false;
}

void MapEditorCore::EndStroke() {
    // Does nothing without an open stroke, so callers can end one unconditionally.
    if (!m_inStroke) return;
    // Cleared before Notify, so listeners already see the stroke as closed.
    m_inStroke = false;
    if (m_strokeRecorded) Notify();
    m_strokeRecorded = false;
}

void MapEditorCore::BeforeChange() {
    if (m_strokeRecorded || !m_currentTilemap) return;
    m_history.Record(*m_currentTilemap);
    m_strokeRecorded = true;
}

void MapEditorCore::FillRectangle(gv::Vec2i from, gv::Vec2i to) {
    gv::TilemapLayer* layer = m_currentTilemap;
    if (!layer) return;
    // The corners may come in any order: (5,1) and (2,4) become (2,1) to (5,4), 16 cells.
    const gv::Vec2i low{std::min(from.x, to.x), std::min(from.y, to.y)};
    const gv::Vec2i high{std::max(from.x, to.x), std::max(from.y, to.y)};
    if (!FitsMap(*layer, low) || !FitsMap(*layer, high)) return;
    // Closes a touch's stroke so that the rectangle becomes an undo step of its own.
    EndStroke();
    BeginStroke();
    for (int32_t y = low.y; y <= high.y; ++y) {
        for (int32_t x = low.x; x <= high.x; ++x) {
            if (layer->GetTile(x, y) == m_currentTileData) continue;
            BeforeChange();
            layer->SetTile(x, y, m_currentTileData);
        }
    }
    // Rebuilt once after the loops rather than per cell, and not at all if no cell differed.
    if (m_strokeRecorded) layer->RebuildMeshes();
    EndStroke();
}

void MapEditorCore::FloodFill(gv::Vec2i start) {
    gv::TilemapLayer* layer = m_currentTilemap;
    gv::TilemapGroup* group = m_tilemapGroup.Get();
    if (!layer || !group || !FitsMap(*layer, start)) return;
    const uint32_t target = layer->GetTile(start);
    // Needed for more than speed: the search tells painted cells from unpainted ones by their
    // word, so with equal words it would keep queueing the same cells.
    if (target == m_currentTileData) return;

    // A box is needed because empty space has no edge of its own. With layers covering columns 0
    // to 9 and a start at column 12, the search runs over columns 0 to 12.
    gv::Vec2i low = start;
    gv::Vec2i high = start;
    for (const auto& each : group->layers()) {
        if (!each->HasExtent()) continue;
        low = {std::min(low.x, each->minX()), std::min(low.y, each->minY())};
        high = {std::max(high.x, each->maxX()), std::max(high.y, each->maxY())};
    }
    // Tests the whole box before painting, so a refused fill leaves the layer and the history
    // untouched, however small the region itself.
    if (!FitsMap(*layer, low) || !FitsMap(*layer, high)) {
        GVDebug::LogWarning(*this, "the fill would reach past what a map may hold");
        return;
    }
    EndStroke();
    BeginStroke();
    // Recorded without a further check, since the start cell is already known to change.
    BeforeChange();
    // Cells are painted as they are queued, so a painted cell is never queued twice.
    m_fillQueue.clear();
    m_fillQueue.push_back(start);
    layer->SetTile(start, m_currentTileData);
    int64_t painted = 1;
    while (!m_fillQueue.empty() && painted < kMaxFillCells) {
        // Taken from the back, which is cheap for a vector; the order matters only if the cell
        // limit cuts the fill short.
        const gv::Vec2i cell = m_fillQueue.back();
        m_fillQueue.pop_back();
        const gv::Vec2i sides[4] = {{cell.x + 1, cell.y}, {cell.x - 1, cell.y}, {cell.x, cell.y + 1}, {cell.x, cell.y - 1}};
        for (const gv::Vec2i next : sides) {
            if (next.x < low.x || next.x > high.x || next.y < low.y || next.y > high.y) continue;
            if (layer->GetTile(next) != target) continue;
            layer->SetTile(next, m_currentTileData);
            ++painted;
            m_fillQueue.push_back(next);
        }
    }
    layer->RebuildMeshes();
    EndStroke();
}

gv::TilemapRenderer* MapEditorCore::RendererOf(const std::string& layer) const {
    gv::TilemapGroup* group = m_tilemapGroup.Get();
    if (!group) return nullptr;
    std::vector<gv::TilemapRenderer*> renderers;
    group->gameObject().GetComponents<gv::TilemapRenderer>(renderers);
    for (gv::TilemapRenderer* renderer : renderers) {
        if (renderer->layerName() == layer) return renderer;
    }
    return nullptr;
}

bool MapEditorCore::IsLayerVisible(const std::string& layer) const {
    const gv::TilemapRenderer* renderer = RendererOf(layer);
    // A layer without a renderer counts as visible.
    return !renderer || renderer->enabled();
}

void MapEditorCore::SetLayerVisibility(bool value) {
    if (!m_currentTilemap) return;
    if (gv::TilemapRenderer* renderer = RendererOf(m_currentTilemap->name())) renderer->SetEnabled(value);
    Notify();
}

bool MapEditorCore::AskInPopup(const std::string& titleKey, const std::string& textKey, std::function<void()> onOk) {
    const DialogSystem* dialogs = DialogSystem::Instance();
    PopupDialog* popup = dialogs ? dialogs->GetDialog<PopupDialog>() : nullptr;
    if (!popup) {
        // No question box in this game: the clear can be undone, so it happens at once.
        onOk();
        return true;
    }
    // Refuses rather than replacing the open question, whose answer is still awaited.
    if (popup->IsActive()) return false;
    popup->ShowLocalized(titleKey, textKey, DialogAction::Ok | DialogAction::Cancel | DialogAction::Close,
                         [onOk = std::move(onOk)](DialogAction answer) {
                             if (answer == DialogAction::Ok) onOk();
                         });
    return true;
}

void MapEditorCore::ClearLayer() {
    if (!m_currentTilemap) return;
    // The layer is looked up again on yes: the scene may have changed while the question was open.
    const gv::Ref<MapEditorCore> self(this);
    // Keeps the name instead of the layer pointer, which might no longer be valid when the answer
    // arrives. If another layer is current by then, a yes clears nothing.
    const std::string layer = m_currentTilemap->name();
    auto clear = [self, layer]() {
        MapEditorCore* core = self.Get();
        if (core && core->m_currentTilemap && core->m_currentTilemap->name() == layer) core->ClearCurrentLayer();
    };
    if (s_askQuestion) {
        s_askQuestion(m_clearTitleTextId, m_clearContextTextId, clear);
    } else {
        AskInPopup(m_clearTitleTextId, m_clearContextTextId, clear);
    }
}

void MapEditorCore::ClearCurrentLayer() {
    gv::TilemapLayer* layer = m_currentTilemap;
    // An empty layer returns early and so leaves no undo step.
    if (!layer || !layer->HasExtent()) return;
    EndStroke();
    // Recorded directly, as no stroke is open here for BeforeChange to track.
    m_history.Record(*layer);
    layer->Clear();
    layer->RebuildMeshes();
    Notify();
}

bool MapEditorCore::Undo() {
    gv::TilemapGroup* group = m_tilemapGroup.Get();
    // Ended before stepping back; otherwise the stroke would still count as recorded, and its
    // later cells would change without a new copy.
    EndStroke();
    const bool undone = group && m_history.Undo(*group);
    if (undone) Notify();
    return undone;
}

bool MapEditorCore::Redo() {
    gv::TilemapGroup* group = m_tilemapGroup.Get();
    EndStroke();
    const bool redone = group && m_history.Redo(*group);
    if (redone) Notify();
    return redone;
}

void MapEditorCore::Notify() {
    // Listeners must not add to or remove from onChanged while being called, as that could
    // invalidate this loop.
    for (const auto& listener : onChanged) listener();
}
