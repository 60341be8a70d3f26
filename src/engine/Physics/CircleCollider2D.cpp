#include "engine/Physics/CircleCollider2D.h"

#include <cmath>

namespace gv {

void CircleCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("radius", m_radius);
}

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(const ShapeBuilder& builder) {
    // Far beyond any level: a larger circle is a content mistake the broad phase cannot hold.
    constexpr float kMaximumRadius = 10000.0f;
    float r = builder.ScaleLength(m_radius);
    if (!(r > 0.0f) || !(r < kMaximumRadius)) return;
    b2CircleShape shape;
    Vec2 c = builder.ToBody(offset());
    if (!ShapeBuilder::IsFinite(c)) return;
    shape.m_p.Set(c.x, c.y);
    shape.m_radius = r;
    builder.Add(shape);
}

Bounds2D CircleCollider2D::DescribedBounds() const {
    Vec2 c = offset();
    Vec3 s = transform().lossyScale();
    return WorldBoundsOf(&c, 1, m_radius * std::fmax(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace gv
