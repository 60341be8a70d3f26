/*
 * Turns a size, an offset and a rounding radius into one Box2D polygon in the body's frame. The
 * setters store their value and call Rebuild(), which replaces the fixtures through BuildShapes if
 * the collider is attached. Corners feeds both that shape and DescribedBounds, which answers while
 * there are no fixtures.
 */
#include "engine/Physics/BoxCollider2D.h"

#include <cmath>

namespace gv {

void BoxCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("size", m_size);
    r.Field("edgeRadius", m_edgeRadius);
}

void BoxCollider2D::SetSize(Vec2 size) {
    m_size = size;
    Rebuild();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    m_edgeRadius = radius;
    Rebuild();
}

// Walks the outline in order, since the area sum in IsUsablePolygon takes array neighbours as
// edges.
void BoxCollider2D::Corners(Vec2 (&corners)[4]) const {
    Vec2 h = m_size * 0.5f;
    Vec2 o = offset();
    corners[0] = {o.x - h.x, o.y - h.y};
    corners[1] = {o.x + h.x, o.y - h.y};
    corners[2] = {o.x + h.x, o.y + h.y};
    corners[3] = {o.x - h.x, o.y + h.y};
}

void BoxCollider2D::BuildShapes(const ShapeBuilder& builder) {
    // A box too thin to have an area has no shape in the simulation.
    constexpr float kMinimumSide = 0.001f;
    if (std::fabs(m_size.x) < kMinimumSide || std::fabs(m_size.y) < kMinimumSide) return;
    Vec2 corners[4];
    Corners(corners);
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = builder.ToBody(corners[i]);
        points[i].Set(p.x, p.y);
    }
    // A box squashed flat by a zero scale has no shape either.
    if (!ShapeBuilder::IsUsablePolygon(points, 4)) return;
    b2PolygonShape shape;
    shape.Set(points, 4);
    const float rounding = builder.ScaleLength(m_edgeRadius);
    // Adds the rounding on top of Box2D's own skin, which bounds() subtracts again. Negative or
    // non-finite rounding counts as 0.
    shape.m_radius = b2_polygonRadius + (std::isfinite(rounding) && rounding > 0.0f ? rounding : 0.0f);
    builder.Add(shape);
}

Bounds2D BoxCollider2D::DescribedBounds() const {
    Vec2 corners[4];
    Corners(corners);
    Vec3 s = transform().lossyScale();
    return WorldBoundsOf(corners, 4, m_edgeRadius * std::fmax(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace gv
