#pragma once
// One tool toggle of the editor (brush, rectangle, fill): while it is on, its tool is what a touch
// does in drawing mode. One tool is always chosen among its siblings.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/MapEditor/EditorTool.h"

namespace gv {
class Toggle;
}

class MapEditorCore;

class ToggleToolSelector : public gv::Component {
    GV_COMPONENT(ToggleToolSelector)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

private:
    void Apply(bool on);

    EditorTool m_tool = EditorTool::Brush;
    gv::Ref<MapEditorCore> m_mapEditorCore;
    gv::Ref<gv::Toggle> m_toggle;
};
