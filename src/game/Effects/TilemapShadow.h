#pragma once
// The drop shadow of a whole tile layer: on its first frame the layer named m_layer of the tilemap
// on this object is copied, cell by cell, into a child "<layer>_shadow" shifted by m_offset, drawn as
// a flat tinted silhouette one order step behind the layer. The copy never makes tile objects and
// never glows; it is not updated when the source layer changes later.
//
// The words keep their brush: here the brush is what chooses a cell's picture (ground edges come from
// the neighbours), and a copy without tile objects needs no cleared brush to stay inert.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"

namespace gv {
class TilemapGroup;
class TilemapLayer;
class TilemapRenderer;
}  // namespace gv

class TilemapShadow : public gv::Component {
    GV_COMPONENT(TilemapShadow)
public:
    static constexpr const char* kShadowSuffix = "_shadow";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    // The copy's tilemap, once made.
    gv::TilemapGroup* shadowTilemap() const;

    gv::Vec2 m_offset{0.15f, -0.15f};
    gv::Color m_color{0.0f, 0.0f, 0.0f, 0.25f};
    // Which layer of the tilemap casts this shadow.
    std::string m_layer = "Ground";

private:
    static void CopyCells(const gv::TilemapLayer& source, gv::TilemapLayer& copy);

    gv::Ref<gv::TilemapGroup> m_tilemap;
    gv::Ref<gv::TilemapGroup> m_shadow;
};
