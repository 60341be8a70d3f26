#pragma once
// A box around the offset, `size` wide and high in the object's frame; edgeRadius rounds it outward.

#include "engine/Physics/Collider2D.h"

namespace gv {

class BoxCollider2D : public Collider2D {
    GV_COMPONENT(BoxCollider2D)
public:
    void Reflect(Reflector& r) override;

    Vec2 size() const { return m_size; }
    void SetSize(Vec2 size);
    float edgeRadius() const { return m_edgeRadius; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(const ShapeBuilder& builder) override;
    Bounds2D DescribedBounds() const override;

private:
    void Corners(Vec2 (&corners)[4]) const;

    Vec2 m_size = Vec2::One();
    float m_edgeRadius = 0.0f;
};

}  // namespace gv
