#pragma once
// Faint lines along the cell borders of the editor's view, so the player sees which cell a touch
// will paint; every tenth line a little brighter, to count cells by. Only the lines on screen are
// drawn, each a thin strip one screen pixel wide (two on tenth lines).

#include "engine/Math/Color.h"
#include "engine/Render/Renderable.h"

class MapEditorGrid : public gv::Renderable {
    GV_COMPONENT(MapEditorGrid)
public:
    // Beyond this many lines across the screen the grid would be a blur; it is not drawn.
    static constexpr int kMaxLinesAcross = 160;
    static constexpr int kMajorEvery = 10;

    void Reflect(gv::Reflector& r) override;
    void Draw(gv::RenderContext& context) override;

private:
    gv::Color m_color{1.0f, 1.0f, 1.0f, 0.07f};
    gv::Color m_majorColor{0.25f, 0.78f, 0.88f, 0.22f};
    int m_whiteSprite = -2;
};
