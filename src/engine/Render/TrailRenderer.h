#pragma once
// A ribbon left behind a moving object: the object's recent places, each kept for `time` seconds,
// drawn as a strip that narrows and fades from the object to the oldest place. Places are kept in
// a ring allocated once; a full ring forgets its oldest place first.

#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/Renderable.h"

namespace gv {

class TrailRenderer : public Renderable {
    GV_COMPONENT(TrailRenderer)
public:
    // A ring larger than this is refused, so one trail cannot swamp a frame.
    static constexpr int kMaxPointsLimit = 256;

    TrailRenderer();
    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void Draw(RenderContext& context) override;

    // Records the object's place now and forgets places older than the trail's time; Update does it
    // with the frame's game time.
    void Advance(float seconds);
    // Forgets every place (after a jump in position, so no ribbon is drawn across the level).
    void Clear() { m_count = 0; }
    int pointCount() const { return m_count; }
    // How many places the ring holds (set by maxPoints when the trail is created).
    int capacity() const { return m_capacity; }
    // The i-th kept place, 0 the newest.
    Vec2 Point(int i) const { return m_points[static_cast<size_t>(Slot(i))].position; }

    void SetTime(float seconds) { m_timeSeconds = seconds; }
    void SetMinVertexDistance(float units) { m_minVertexDistance = units; }
    void SetWidths(float start, float end) {
        m_startWidth = start;
        m_endWidth = end;
    }
    void SetColors(Color start, Color end) {
        m_startColor = start;
        m_endColor = end;
    }
    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }

private:
    struct Sample {
        Vec2 position;
        float ageSeconds;
    };
    int Slot(int i) const { return (m_head - i + m_capacity) % m_capacity; }

    float m_timeSeconds = 0.3f;
    float m_minVertexDistance = 0.1f;
    int m_maxPoints = 48;
    float m_startWidth = 0.3f;
    float m_endWidth = 0.0f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White().WithAlpha(0.0f);
    bool m_additive = false;

    std::vector<Sample> m_points;  // the ring
    int m_capacity = 0;
    int m_head = 0;   // slot of the newest place
    int m_count = 0;  // places kept
    int m_whiteSprite = -2;
};

}  // namespace gv
