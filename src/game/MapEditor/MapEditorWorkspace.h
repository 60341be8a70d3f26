#pragma once
// The editor's drawing surface: an interface element behind the panels that turns touches into
// painting while the editor draws. A press alone paints nothing; drags and the release do, and
// only while at most one finger is down (two fingers belong to the view).
//
// What a touch paints follows the core's tool: the brush paints the cell under each drag event and
// the release (one undo step per touch); the rectangle paints from the cell where the touch went
// down to the cell where it lifts, outlined while it is dragged; the fill fills from the cell where
// the touch lifts.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2i.h"
#include "engine/UI/PointerListener.h"
#include "game/MapEditor/EditorFingers.h"

namespace gv {
class Camera;
class LineRenderer;
}  // namespace gv

class MapEditorCore;

class MapEditorWorkspace : public gv::Component, public gv::PointerListener {
    GV_COMPONENT(MapEditorWorkspace)
public:
    void Reflect(gv::Reflector& r) override;
    // What the scene sets, for views made by code.
    void Wire(MapEditorCore* core, gv::Camera* camera);
    void OnDisable() override;

    void OnPointerDown(const gv::PointerData& data) override;
    void OnDrag(const gv::PointerData& data) override;
    void OnPointerUp(const gv::PointerData& data) override;

private:
    bool Drawing() const;
    gv::Vec2i CellUnder(gv::Vec2 referencePixels) const;
    void ShowRectangle(gv::Vec2i from, gv::Vec2i to);
    void HideRectangle();
    // Ends the touch's painting (a second finger landed, or the mode changed).
    void Abandon();

    gv::Ref<MapEditorCore> m_mapEditorCore;
    gv::Ref<gv::Camera> m_camera;
    // The rectangle tool's outline; may be absent.
    gv::Ref<gv::LineRenderer> m_rectanglePreview;
    EditorFingers m_fingers;
    // The single finger painting now, and where it went down.
    int m_paintingFinger = -1;
    gv::Vec2i m_pressCell{};
};
