/*
 * Turns pointer events into calls on the editor core. A press records the painting finger and its
 * cell, drags paint or move the outline, and the release commits the tool's work; a second finger
 * or a change of mode goes through Abandon instead. The finger tracker is updated on each event,
 * even while the editor is not drawing, so that its count is right when drawing starts.
 */
#include "game/MapEditor/MapEditorWorkspace.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/Camera.h"
#include "engine/Render/LineRenderer.h"
#include "game/MapEditor/EditorScreenPoint.h"
#include "game/MapEditor/MapEditorCore.h"

void MapEditorWorkspace::Wire(MapEditorCore* core, gv::Camera* camera) {
    m_mapEditorCore = core;
    m_camera = camera;
}

void MapEditorWorkspace::Reflect(gv::Reflector& r) {
    r.Field("m_mapEditorCore", m_mapEditorCore);
    r.Field("m_camera", m_camera);
    r.Field("m_rectanglePreview", m_rectanglePreview);
}

// Fingers are forgotten too, as one left in the count would make the next single touch look like a
// second finger.
void MapEditorWorkspace::OnDisable() {
    Abandon();
    m_fingers.Clear();
}

// Tests both references, which CellUnder then uses without a check, so the handlers ask this
// before they look up a cell.
bool MapEditorWorkspace::Drawing() const {
    const MapEditorCore* core = m_mapEditorCore.Get();
    return core && m_camera && core->editorState() == EditorState::Draw;
}

gv::Vec2i MapEditorWorkspace::CellUnder(gv::Vec2 referencePixels) const {
    return m_mapEditorCore->CellAt(EditorScreenPoint::World(gameObject(), *m_camera, referencePixels));
}

void MapEditorWorkspace::OnPointerDown(const gv::PointerData& data) {
    m_fingers.Down(data.fingerId, data.positionPixels);
    // Abandon also clears the painting finger. When one of two fingers lifts, the other no longer
    // matches it and cannot go on painting; a new press is needed.
    if (m_fingers.count() > 1) {
        Abandon();
        return;
    }
    if (!Drawing()) return;
    m_paintingFinger = data.fingerId;
    m_pressCell = CellUnder(data.positionPixels);
    if (m_mapEditorCore->tool() == EditorTool::Brush) m_mapEditorCore->BeginStroke();
}

void MapEditorWorkspace::OnDrag(const gv::PointerData& data) {
    m_fingers.Move(data.fingerId, data.positionPixels);
    if (data.fingerId != m_paintingFinger || m_fingers.count() > 1 || !Drawing()) return;
    const gv::Vec2i cell = CellUnder(data.positionPixels);
    switch (m_mapEditorCore->tool()) {
        case EditorTool::Brush: m_mapEditorCore->PaintCell(cell); break;
        case EditorTool::Rectangle: ShowRectangle(m_pressCell, cell); break;
        case EditorTool::Fill: break;
    }
}

void MapEditorWorkspace::OnPointerUp(const gv::PointerData& data) {
    // Decided before Up takes the finger out of the count, where the last finger still counts as
    // 1.
    const bool painting = data.fingerId == m_paintingFinger && m_fingers.count() == 1;
    m_fingers.Up(data.fingerId);
    if (!painting || !Drawing()) {
        // The mode changed during the touch: an open brush stroke must still be closed and the
        // outline hidden.
        if (data.fingerId == m_paintingFinger) Abandon();
        return;
    }
    const gv::Vec2i cell = CellUnder(data.positionPixels);
    switch (m_mapEditorCore->tool()) {
        case EditorTool::Brush:
            m_mapEditorCore->PaintCell(cell);
            m_mapEditorCore->EndStroke();
            break;
        case EditorTool::Rectangle: m_mapEditorCore->FillRectangle(m_pressCell, cell); break;
        case EditorTool::Fill: m_mapEditorCore->FloodFill(cell); break;
    }
    HideRectangle();
    m_paintingFinger = -1;
}

void MapEditorWorkspace::Abandon() {
    // Runs for every tool and also when no stroke was begun, so EndStroke has to accept that.
    if (MapEditorCore* core = m_mapEditorCore.Get()) core->EndStroke();
    HideRectangle();
    m_paintingFinger = -1;
}

void MapEditorWorkspace::ShowRectangle(gv::Vec2i from, gv::Vec2i to) {
    gv::LineRenderer* line = m_rectanglePreview.Get();
    if (!line) return;
    const float x0 = static_cast<float>(std::min(from.x, to.x));
    const float y0 = static_cast<float>(std::min(from.y, to.y));
    // The far edge of the last cell is one past its coordinate: a drag from cell 4 back to cell 2
    // is outlined from 2 to 5.
    const float x1 = static_cast<float>(std::max(from.x, to.x) + 1);
    const float y1 = static_cast<float>(std::max(from.y, to.y) + 1);
    line->SetPositionCount(5);
    line->SetPosition(0, {x0, y0});
    line->SetPosition(1, {x1, y0});
    line->SetPosition(2, {x1, y1});
    line->SetPosition(3, {x0, y1});
    line->SetPosition(4, {x0, y0});
    line->gameObject().SetActive(true);
}

void MapEditorWorkspace::HideRectangle() {
    if (gv::LineRenderer* line = m_rectanglePreview.Get()) line->gameObject().SetActive(false);
}
