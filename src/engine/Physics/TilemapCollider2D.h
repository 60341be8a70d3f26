#pragma once
// The solid ground of a tile layer as few box shapes (see TileShapeMerger). It reads the layer named
// `layerName` of the TilemapGroup on its own object, where a cell is solid when its brush says so,
// and builds again whenever the layer is asked to rebuild its colliders. Code can also hand it a
// SolidGrid directly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math/RectI.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/SolidGrid.h"

namespace gv {

class TilemapLayer;
class TileBrushSet;

class TilemapCollider2D : public Collider2D {
    GV_COMPONENT(TilemapCollider2D)
public:
    static constexpr const char* kDefaultLayer = "Ground";

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;

    const std::string& layerName() const { return m_layerName; }
    // Solid cells of the layer, merged again.
    void RebuildFromTiles();
    void RebuildFrom(const TilemapLayer& layer);
    void SetSolidGrid(const SolidGrid& grid);

    // The merged rectangles, in cells of the object's local frame.
    const std::vector<RectI>& rectangles() const { return m_rectangles; }
    size_t shapeCount() const { return m_rectangles.size(); }

protected:
    void BuildShapes(const ShapeBuilder& builder) override;
    Bounds2D DescribedBounds() const override;

private:
    // What the shapes were last built from (serial 0: a grid handed in by code).
    struct BuiltFrom {
        uint64_t serial = 0;
        uint64_t revision = 0;
        const TileBrushSet* brushes = nullptr;
    };

    bool Listen();
    void MergeAndRebuild(const SolidGrid& grid);

    std::string m_layerName = kDefaultLayer;
    std::vector<RectI> m_rectangles;
    BuiltFrom m_built;
    bool m_listening = false;
};

}  // namespace gv
