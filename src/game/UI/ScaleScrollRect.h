#pragma once
// Grows the carousel element in the middle of a scroll view and shrinks the others by how far they
// are from it: within `DistanceForScale` window widths of the middle an element takes the curve's
// value at 1 - distance / (width x DistanceForScale), further out the value of the curve's first key.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/RectTransform.h"

class ScaleScrollRect : public gv::Component {
    GV_COMPONENT(ScaleScrollRect)
public:
    // Keys (time 0..1, scale) in time order; between keys the scale runs straight.
    std::vector<gv::Vec2> ScaleCurve{{0.0f, 1.0f}, {1.0f, 1.0f}};
    float DistanceForScale = 1.0f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Update() override;

    // The curve's value at `t`.
    float Evaluate(float t) const;
    // The scale for an element `distance` from the middle, with `defaultDistance` the window's width.
    float ScaleAt(float distance, float defaultDistance) const;

private:
    float DefaultDistance() const;

    gv::Ref<gv::RectTransform> m_container;
    std::vector<gv::Vec2> m_positions;
};
