#pragma once
// A line through `points` (offset added), solid from both sides; lasers and thin ledges.

#include <vector>

#include "engine/Physics/Collider2D.h"

namespace gv {

class EdgeCollider2D : public Collider2D {
    GV_COMPONENT(EdgeCollider2D)
public:
    EdgeCollider2D();
    void Reflect(Reflector& r) override;

    const std::vector<Vec2>& points() const { return m_points; }
    // Fewer than two points leave the collider without shapes.
    void SetPoints(std::vector<Vec2> points);
    float edgeRadius() const { return m_edgeRadius; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(const ShapeBuilder& builder) override;
    Bounds2D DescribedBounds() const override;

private:
    std::vector<Vec2> m_points;
    float m_edgeRadius = 0.0f;
};

}  // namespace gv
