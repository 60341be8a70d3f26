/*
 * Turns finger drags, pinches and mouse input into moves and size changes of one camera. The
 * pointer callbacks keep m_fingers current and compare a drag with the positions and distance
 * stored before it, while Update takes the middle button and the wheel from the shared input.
 * Points go through Screen first, so the arithmetic stays in screen pixels with y up. Pan, Pinch
 * and LookAt all end in MoveCamera, and the private movers rely on their callers having checked
 * that a camera is set.
 */
#include "game/MapEditor/MapEditorCamera.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Render/Camera.h"
#include "game/Audio/RangeFloatField.h"
#include "game/MapEditor/EditorScreenPoint.h"
#include "game/MapEditor/MapEditorCore.h"

void MapEditorCamera::Wire(MapEditorCore* core, gv::Camera* camera) {
    m_mapEditorCore = core;
    m_camera = camera;
}

void MapEditorCamera::Reflect(gv::Reflector& r) {
    r.Field("m_mapEditorCore", m_mapEditorCore);
    r.Field("m_camera", m_camera);
    r.Field("m_orthographicSizeBounds", m_orthographicSizeBounds);
}

void MapEditorCamera::OnDisable() {
    // Forgets fingers and the middle drag, so neither carries on when the component is enabled
    // again.
    m_fingers.Clear();
    m_middleHeld = false;
}

bool MapEditorCamera::Viewing() const {
    const MapEditorCore* core = m_mapEditorCore.Get();
    // Without a core there is no mode to respect, so touch may move the view.
    return m_camera && (!core || core->editorState() == EditorState::View);
}

gv::Vec2 MapEditorCamera::Screen(gv::Vec2 referencePixels) const {
    return EditorScreenPoint::ScreenUp(gameObject(), referencePixels);
}

void MapEditorCamera::OnPointerDown(const gv::PointerData& data) {
    m_fingers.Down(data.fingerId, data.positionPixels);
    if (m_fingers.count() == 1) m_oldTouchPositions[0] = Screen(data.positionPixels);
    if (m_fingers.count() == 2) {
        m_oldTouchPositions[1] = Screen(data.positionPixels);
        m_oldTouchDistance = gv::Vec2::Distance(Screen(m_fingers.position(0)), Screen(m_fingers.position(1)));
    }
}

void MapEditorCamera::OnDrag(const gv::PointerData& data) {
    // Tracked before the mode check, so the finger positions stay current while drawing.
    m_fingers.Move(data.fingerId, data.positionPixels);
    if (!Viewing()) return;
    const size_t count = m_fingers.count();
    if (count == 1) {
        const gv::Vec2 current = Screen(m_fingers.position(0));
        // A last count of 2 means a pinch came just before: the stored position may belong to the
        // lifted finger, so this move only stores a new one.
        if (m_lastTouchCount != 2) Pan(m_oldTouchPositions[0], current);
        m_oldTouchPositions[0] = current;
    } else if (count == 2) {
        const gv::Vec2 c0 = Screen(m_fingers.position(0));
        const gv::Vec2 c1 = Screen(m_fingers.position(1));
        if (m_lastTouchCount != 1) Pinch(c0, c1);
        m_oldTouchPositions = {c0, c1};
        m_oldTouchDistance = gv::Vec2::Distance(c0, c1);
    }
    m_lastTouchCount = static_cast<int>(count);
}

// Leaves m_lastTouchCount alone, which is how the next OnDrag can tell that a pinch has ended.
void MapEditorCamera::OnPointerUp(const gv::PointerData& data) { m_fingers.Up(data.fingerId); }

void MapEditorCamera::Update() {
    if (!m_camera) return;
    const gv::VirtualInput& input = gv::VirtualInput::Shared();
    for (const gv::PointerEvent& event : input.pointerEvents()) {
        if (event.fingerId != gv::PointerEvent::kMouseFinger) continue;
        const gv::Vec2 position = Screen(event.positionPixels);
        if (event.phase == gv::PointerPhase::Down && event.button == gv::PointerEvent::kMiddleButton) {
            m_middleHeld = true;
            m_middleOld = position;
        } else if (event.phase == gv::PointerPhase::Up && event.button == gv::PointerEvent::kMiddleButton) {
            m_middleHeld = false;
        } else if (event.phase == gv::PointerPhase::Move && m_middleHeld) {
            Pan(m_middleOld, position);
            m_middleOld = position;
        }
    }
    const float wheel = input.wheelSteps();
    // Backward adds to the size and so shows more: with bounds of 2 to 10, a step back from 9.5
    // stops at 10.
    if (wheel < 0.0f) Zoom(kWheelStep);
    if (wheel > 0.0f) Zoom(-kWheelStep);
}

void MapEditorCamera::Pan(gv::Vec2 from, gv::Vec2 to) {
    // The screen's height spans twice the orthographic size: at size 5 and 1000 pixels, a drag of
    // 100 pixels to the right moves the camera 1 unit left.
    const float height = static_cast<float>(EditorScreenPoint::ScreenPixels(gameObject()).y);
    MoveCamera((from - to) * (2.0f * m_camera->orthographicSize() / height));
}

void MapEditorCamera::Pinch(gv::Vec2 c0, gv::Vec2 c1) {
    const gv::Vec2i screen = EditorScreenPoint::ScreenPixels(gameObject());
    const gv::Vec2 size{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    const float s = m_camera->orthographicSize();
    const gv::Vec2 o0 = m_oldTouchPositions[0];
    const gv::Vec2 o1 = m_oldTouchPositions[1];
    // The world point under the old midpoint becomes the centre...
    MoveCamera((o0 + o1 - size) * (s / size.y));
    const float distance = gv::Vec2::Distance(c0, c1);
    // Fingers spreading from 200 to 300 pixels take size 6 to 4. A distance of zero keeps the size
    // instead of dividing by it.
    const float zoomed = distance > 0.0f ? s * (m_oldTouchDistance / distance) : s;
    const float bounded = std::clamp(zoomed, m_orthographicSizeBounds.start, m_orthographicSizeBounds.end);
    // The second move must use this bounded size, or the midpoint would drift at a limit.
    m_camera->SetOrthographicSize(bounded);
    // ...and ends up under the new midpoint.
    MoveCamera((c0 + c1 - size) * (-bounded / size.y));
}

void MapEditorCamera::Zoom(float by) {
    const float size = m_camera->orthographicSize() + by;
    m_camera->SetOrthographicSize(std::clamp(size, m_orthographicSizeBounds.start, m_orthographicSizeBounds.end));
}

void MapEditorCamera::LookAt(gv::Vec2 point) {
    const gv::Camera* camera = m_camera.Get();
    if (!camera) return;
    const gv::Vec3 at = camera->transform().position();
    MoveCamera({point.x - at.x, point.y - at.y});
}

void MapEditorCamera::MoveCamera(gv::Vec2 delta) {
    gv::Transform& view = m_camera->transform();
    const gv::Vec3 at = view.position();
    // Keeps z, since only the view's x and y may change.
    view.SetPosition({at.x + delta.x, at.y + delta.y, at.z});
}
