#pragma once
// A strip through a list of points with a width and colours from the first point to the last:
// laser beams, aiming lines, cables. With glow, a wider soft band is added on top so the line lights
// what is behind it.

#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/Renderable.h"

namespace gv {

class LineRenderer : public Renderable {
    GV_COMPONENT(LineRenderer)
public:
    // The glow band is this many times the line's width.
    static constexpr float kGlowWidthFactor = 4.0f;

    LineRenderer();
    void Reflect(Reflector& r) override;
    void Draw(RenderContext& context) override;

    // Points in world space, or in the object's space when useWorldSpace is off.
    void SetPositions(const std::vector<Vec2>& points) { m_points = points; }
    void SetPosition(size_t index, Vec2 point);
    void SetPositionCount(size_t count) { m_points.resize(count); }
    size_t positionCount() const { return m_points.size(); }
    Vec2 GetPosition(size_t index) const { return m_points[index]; }
    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }
    void SetWidth(float units) { m_startWidth = m_endWidth = units; }
    void SetWidths(float start, float end) {
        m_startWidth = start;
        m_endWidth = end;
    }
    void SetColors(Color start, Color end) {
        m_startColor = start;
        m_endColor = end;
    }
    // 0: no glow.
    void SetGlow(float intensity) { m_glow = intensity; }
    // The picture laid across the strip (its middle column, edge to edge); plain white by default.
    void SetSprite(std::string name) {
        m_sprite = std::move(name);
        m_whiteSprite = -2;
    }

private:
    void AddStrip(RenderContext& context, int spriteIndex, SDL_BlendMode blend, DrawList::Place place, float widthFactor,
                  float alphaFactor);
    Vec2 WorldPoint(size_t index) const;

    std::vector<Vec2> m_points;
    bool m_useWorldSpace = true;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    float m_glow = 0.0f;
    std::string m_sprite = "fx/white";
    int m_beamSprite = -2;
    int m_whiteSprite = -2;
};

}  // namespace gv
