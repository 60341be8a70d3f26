/*
 * Turns the solid cells of a tile layer, or of a grid handed in by code, into merged rectangles
 * and those into box polygons. Both sources end in MergeAndRebuild, which replaces m_rectangles;
 * BuildShapes and DescribedBounds read that list and never the tiles. Layer changes arrive through
 * a callback that Listen registers once, and m_built records the last source so that an unchanged
 * layer is not merged again.
 */
#include "engine/Physics/TilemapCollider2D.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/TileShapeMerger.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tilemap/TilemapLayer.h"

namespace gv {

void TilemapCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("layerName", m_layerName);
}

void TilemapCollider2D::Awake() { Listen(); }

// The group makes its layers in its own Awake, which may come after this one: then try again on the
// first frame (before any physics step).
void TilemapCollider2D::Start() {
    if (!m_listening) Listen();
}

bool TilemapCollider2D::Listen() {
    auto* group = gameObject().GetComponent<TilemapGroup>();
    // Once listening, a further call returns true here without adding a second callback; without a
    // group it returns false, so Start can try again.
    if (!group || m_listening) return m_listening;
    TilemapLayer* layer = group->FindLayer(m_layerName);
    if (!layer) return false;
    // The layer keeps the callback, so it holds a Ref and checks it at each call instead of
    // relying on a raw this.
    Ref<TilemapCollider2D> self(this);
    layer->OnCollidersRebuild.push_back([self](TilemapLayer& changed) {
        if (TilemapCollider2D* collider = self.Get()) collider->RebuildFrom(changed);
    });
    m_listening = true;
    RebuildFrom(*layer);
    return true;
}

void TilemapCollider2D::RebuildFromTiles() {
    auto* group = gameObject().GetComponent<TilemapGroup>();
    if (!group) return;
    if (TilemapLayer* layer = group->FindLayer(m_layerName)) RebuildFrom(*layer);
}

void TilemapCollider2D::RebuildFrom(const TilemapLayer& layer) {
    const TilemapGroup& group = layer.group();
    // The same cells and brushes give the same shapes: a level asks again once it is finished.
    if (m_built.serial == layer.serial() && m_built.revision == layer.revision() && m_built.brushes == group.brushes())
        return;
    RectI extent = layer.extent();
    // Grid coordinates start at the extent's corner: with extent.x = -4, grid x = 0 is cell -4,
    // and the merger adds the origin back.
    SolidGrid grid(extent.x, extent.y, extent.width, extent.height);
    for (int32_t y = 0; y < extent.height; ++y) {
        // The extent lies inside the layer's storage.
        const uint32_t* row = layer.RowSpan(extent.x, extent.y + y, extent.width);
        for (int32_t x = 0; x < extent.width; ++x) {
            const uint32_t word = row[x];
            if (word == TileData::kEmptyWord) continue;
            // A cell whose brush id is not found in the group counts as not solid.
            const TileBrush* brush = group.FindBrush(TileData::BrushIdOf(word));
            if (brush && brush->solid) grid.SetSolid(x, y, true);
        }
    }
    MergeAndRebuild(grid);
    m_built = {layer.serial(), layer.revision(), group.brushes()};
}

void TilemapCollider2D::SetSolidGrid(const SolidGrid& grid) {
    MergeAndRebuild(grid);
    // Forgets the layer, so that a later RebuildFrom does not take these shapes for the layer's
    // own and skip its work.
    m_built = {};
}

void TilemapCollider2D::MergeAndRebuild(const SolidGrid& grid) {
    // The rectangles must be in place before Rebuild, since the shapes are made from them.
    TileShapeMerger::MergeRectangles(grid, m_rectangles);
    Rebuild();
}

void TilemapCollider2D::BuildShapes(const ShapeBuilder& builder) {
    const Vec2 o = offset();
    for (const RectI& r : m_rectangles) {
        const auto x0 = static_cast<float>(r.xMin());
        const auto y0 = static_cast<float>(r.yMin());
        const auto x1 = static_cast<float>(r.xMax());
        const auto y1 = static_cast<float>(r.yMax());
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        b2Vec2 points[4];
        for (int i = 0; i < 4; ++i) {
            Vec2 p = builder.ToBody(corners[i] + o);
            points[i].Set(p.x, p.y);
        }
        // Box2D asserts on degenerate polygons, so an unusable rectangle is left out and the rest
        // still get shapes. It stays in m_rectangles and in shapeCount().
        if (!ShapeBuilder::IsUsablePolygon(points, 4)) continue;
        b2PolygonShape shape;
        shape.Set(points, 4);
        builder.Add(shape);
    }
}

// Uses the rectangles and not the Box2D shapes, so no body is needed.
Bounds2D TilemapCollider2D::DescribedBounds() const {
    std::vector<Vec2> corners;
    corners.reserve(m_rectangles.size() * 2);
    for (const RectI& r : m_rectangles) {
        corners.push_back(Vec2(static_cast<float>(r.xMin()), static_cast<float>(r.yMin())) + offset());
        corners.push_back(Vec2(static_cast<float>(r.xMax()), static_cast<float>(r.yMax())) + offset());
    }
    return WorldBoundsOf(corners.data(), corners.size(), 0.0f);
}

}  // namespace gv
