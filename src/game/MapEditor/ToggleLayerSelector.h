#pragma once
// One layer toggle of the editor: while it is on, its layer is the one painted and its items panel
// is shown. Checked on its first frame and whenever the toggle changes.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace gv {
class Toggle;
}

class MapEditorCore;

class ToggleLayerSelector : public gv::Component {
    GV_COMPONENT(ToggleLayerSelector)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    const std::string& layerName() const { return m_layerName; }

private:
    void Apply(bool on);

    std::string m_layerName;
    gv::Ref<MapEditorCore> m_mapEditorCore;
    gv::Ref<gv::GameObject> m_itemsPanel;
    gv::Ref<gv::Toggle> m_toggle;
};
