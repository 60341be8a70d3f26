/*
 * Turns a list of points into Box2D edge shapes, one for each pair of neighbouring points. The
 * setters store their value and call Rebuild, so the shapes follow the new data; BuildShapes then
 * places the points in the body's frame. DescribedBounds works from the same points and offset
 * through the transform alone, without touching Box2D.
 */
#include "engine/Physics/EdgeCollider2D.h"

#include <cmath>

namespace gv {

EdgeCollider2D::EdgeCollider2D() : m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("points", m_points);
    r.Field("edgeRadius", m_edgeRadius);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    Rebuild();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    m_edgeRadius = radius;
    Rebuild();
}

void EdgeCollider2D::BuildShapes(const ShapeBuilder& builder) {
    // Box2D refuses segments shorter than its welding distance.
    constexpr float kMinimumSegmentSquared = b2_linearSlop * b2_linearSlop;
    const float radius = builder.ScaleLength(m_edgeRadius);
    // Starting at 1 means an empty or one-point list adds nothing; three points give two edges.
    for (size_t i = 1; i < m_points.size(); ++i) {
        Vec2 a = builder.ToBody(m_points[i - 1] + offset());
        Vec2 b = builder.ToBody(m_points[i] + offset());
        // The negated comparison also turns away a NaN length. A skipped segment leaves a gap, as
        // its neighbours are still built from their own end points.
        if (!ShapeBuilder::IsFinite(a) || !ShapeBuilder::IsFinite(b) || !((b - a).SqrLength() >= kMinimumSegmentSquared)) {
            continue;
        }
        // One edge per segment: Box2D's chains are one-sided, a laser must stop bodies from either side.
        b2EdgeShape shape;
        shape.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
        // The edge radius comes on top of Box2D's usual skin; a negative or non-finite one counts
        // as zero.
        shape.m_radius = b2_polygonRadius + (std::isfinite(radius) && radius > 0.0f ? radius : 0.0f);
        builder.Add(shape);
    }
}

Bounds2D EdgeCollider2D::DescribedBounds() const {
    std::vector<Vec2> shifted(m_points);
    for (Vec2& p : shifted) p += offset();
    Vec3 s = transform().lossyScale();
    // The larger scale axis sets the radius: scale (2, -3) with radius 0.1 gives 0.3.
    return WorldBoundsOf(shifted.data(), shifted.size(), m_edgeRadius * std::fmax(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace gv
