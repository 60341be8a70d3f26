#pragma once
// Moves and zooms the editor's view. While the editor is viewing, one finger drags the map along
// (the content follows the finger) and two fingers pinch: the world point under the fingers'
// midpoint stays under it while the view zooms, within the size bounds. After a pinch, the first
// move of the finger left down only re-anchors, so lifting one finger does not make the view jump.
//
// With a mouse, the middle button drags the view and the wheel zooms one step a notch (back: out,
// forward: in); these work while drawing too, since neither paints.
//
// Sits on the drawing surface beside MapEditorWorkspace and hears the same fingers. Sizes are
// orthographic sizes: half the visible height in world units.

#include <array>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/PointerListener.h"
#include "game/Generator/RangeFloat.h"
#include "game/MapEditor/EditorFingers.h"

namespace gv {
class Camera;
}

class MapEditorCore;

class MapEditorCamera : public gv::Component, public gv::PointerListener {
    GV_COMPONENT(MapEditorCamera)
public:
    static constexpr float kWheelStep = 1.0f;

    void Reflect(gv::Reflector& r) override;
    // What the scene sets, for views made by code.
    void Wire(MapEditorCore* core, gv::Camera* camera);
    void OnDisable() override;
    // The middle button and the wheel.
    void Update() override;

    void OnPointerDown(const gv::PointerData& data) override;
    void OnDrag(const gv::PointerData& data) override;
    void OnPointerUp(const gv::PointerData& data) override;

    const RangeFloat& orthographicSizeBounds() const { return m_orthographicSizeBounds; }
    // Centres the view on a point of the map (where the bot got stuck, say).
    void LookAt(gv::Vec2 point);

private:
    bool Viewing() const;
    void Pan(gv::Vec2 from, gv::Vec2 to);
    void Pinch(gv::Vec2 c0, gv::Vec2 c1);
    void Zoom(float by);
    void MoveCamera(gv::Vec2 delta);
    // A finger's reference position as screen pixels with y up.
    gv::Vec2 Screen(gv::Vec2 referencePixels) const;

    std::array<gv::Vec2, 2> m_oldTouchPositions{};
    int m_lastTouchCount = 0;
    float m_oldTouchDistance = 0.0f;
    gv::Ref<MapEditorCore> m_mapEditorCore;
    gv::Ref<gv::Camera> m_camera;
    RangeFloat m_orthographicSizeBounds{2.0f, 10.0f};
    EditorFingers m_fingers;
    bool m_middleHeld = false;
    gv::Vec2 m_middleOld{};
};
