#pragma once
// Scene-editing aid: derives one tile layer from another (for example a backdrop wherever the parent
// layer is not ground). Layers are named in the scene and looked up in the group on this object.

#include <string>

#include "engine/Core/Component.h"

namespace gv {
class TilemapLayer;
}

class TilemapFitter : public gv::Component {
    GV_COMPONENT(TilemapFitter)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    // Clears the child; for every cell of the parent's extent writes the empty word where the parent
    // carries parentBrushID and a childBrushID brush tile elsewhere; rebuilds the child's meshes.
    void Replace();

    int parentBrushID = 0;
    int childBrushID = 0;
    gv::TilemapLayer* parent = nullptr;
    gv::TilemapLayer* child = nullptr;

private:
    std::string m_parentLayerName;
    std::string m_childLayerName;
};
