#pragma once
// A circle of `radius` around the offset (scaled by the larger axis of the object's scale).

#include "engine/Physics/Collider2D.h"

namespace gv {

class CircleCollider2D : public Collider2D {
    GV_COMPONENT(CircleCollider2D)
public:
    void Reflect(Reflector& r) override;

    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const ShapeBuilder& builder) override;
    Bounds2D DescribedBounds() const override;

private:
    float m_radius = 0.5f;
};

}  // namespace gv
