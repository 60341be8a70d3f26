/*
 * Scrolls by writing the content's anchoredPosition, from a finger's drag or, once it lets go,
 * from a glide or a spring back to the nearest end. OffsetFor is the shared measure of the bounds:
 * the shift that would bring a given position back inside, zero when it already is. A drag works
 * from a snapshot taken at its start, while LateUpdate measures the content's speed and spends it
 * after release. Rectangles date from the last layout, so OffsetFor adds the movement made since
 * then.
 */
#include "engine/UI/ScrollView.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"

namespace gv {

namespace {
// Below this speed (content units per second) a glide stops.
constexpr float kRestSpeed = 1.0f;
// How much a stretch past the end gives: the further out, the harder it pulls.
constexpr float kRubberFactor = 0.55f;
// How quickly the measured drag speed follows the finger, per second.
constexpr float kSpeedFollowPerSecond = 10.0f;

// Critically damped approach of `current` to `target` over about `smoothSeconds`.
float SmoothDamp(float current, float target, float& speed, float smoothSeconds, float deltaSeconds) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothSeconds = std::max(0.0001f, smoothSeconds);
    const float omega = 2.0f / smoothSeconds;
    const float x = omega * deltaSeconds;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaSeconds;
    speed = (speed - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = deltaSeconds > 0.0f ? (output - target) / deltaSeconds : 0.0f;
    }
    return output;
}

float Component2(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetComponent(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

void ScrollView::Reflect(Reflector& r) {
    r.Field("content", content);
    r.Field("viewport", viewport);
    r.Field("horizontal", horizontal);
    r.Field("vertical", vertical);
    r.Field("movementType", movementType);
    r.Field("elasticitySeconds", elasticitySeconds);
    r.Field("inertia", inertia);
    r.Field("decelerationRate", decelerationRate);
}

RectTransform* ScrollView::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

// The vertical scale serves both axes. A scale of zero, as in a dialog growing from nothing, falls
// back to 1 so callers can divide by the result.
float ScrollView::UnitsPerContentUnit() const {
    const RectTransform* c = content.Get();
    const float s = c ? c->inherited().scale.y : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

Vec2 ScrollView::PointerToContent(Vec2 referencePixels) const {
    const UICanvas* canvas = gameObject().GetComponentInParent<UICanvas>();
    if (!canvas || canvas->scaleFactor() <= 0.0f) return referencePixels;
    // Screen pixels to content units: screen position 300 with a canvas factor of 1.5 and a
    // content scale of 0.5 becomes 300 / 0.75 = 400.
    return canvas->ReferenceToScreen(referencePixels) / (canvas->scaleFactor() * UnitsPerContentUnit());
}

// Example: with a view from 0 to 500 and content 800 long starting at -350, the content ends at
// 450, so the result is 50. A locked axis stays at zero.
Vec2 ScrollView::OffsetFor(Vec2 contentPosition) const {
    const RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (!c || !view) return {};
    // Both rectangles in the content's units; the content as it stands at `contentPosition`.
    const float s = UnitsPerContentUnit();
    const Vec2 moved = contentPosition - c->anchoredPositionAtLayout();
    const Vec2 contentMin = c->canvasRect().min() / s + moved;
    const Vec2 contentSize = Vec2{c->canvasRect().width, c->canvasRect().height} / s;
    const Vec2 viewMin = view->canvasRect().min() / s;
    const Vec2 viewSize = Vec2{view->canvasRect().width, view->canvasRect().height} / s;
    Vec2 offset{};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float cMin = Component2(contentMin, axis), cSize = Component2(contentSize, axis);
        const float vMin = Component2(viewMin, axis), vSize = Component2(viewSize, axis);
        float o = 0.0f;
        if (cSize <= vSize) {
            o = vMin - cMin;  // a short list rests at its start
        } else if (cMin > vMin) {
            o = vMin - cMin;
        } else if (cMin + cSize < vMin + vSize) {
            o = (vMin + vSize) - (cMin + cSize);
        }
        SetComponent(offset, axis, o);
    }
    return offset;
}

Vec2 ScrollView::OutOfBounds() const {
    const RectTransform* c = content.Get();
    return c ? OffsetFor(c->anchoredPosition) : Vec2{};
}

void ScrollView::ScrollIntoView(const RectTransform& element) {
    const RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (!c || !view) return;
    const float s = UnitsPerContentUnit();
    const UIRect& e = element.canvasRect();
    const UIRect& v = view->canvasRect();
    Vec2 shift{};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float eMin = axis == 0 ? e.x : e.y, eSize = axis == 0 ? e.width : e.height;
        const float vMin = axis == 0 ? v.x : v.y, vSize = axis == 0 ? v.width : v.height;
        float move = 0.0f;
        if (eMin < vMin) {
            move = vMin - eMin;
        } else if (eMin + eSize > vMin + vSize) {
            // The larger of the two shifts wins, so an element longer than the view shows its
            // start: for a view 0 to 100 and an element 50 to 200, -50 is chosen over -100.
            move = std::max(vMin - eMin, (vMin + vSize) - (eMin + eSize));
        }
        SetComponent(shift, axis, move / s);
    }
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    // A glide left running would carry the element away again.
    m_velocity = {};
    SetContentPosition(c->anchoredPosition + shift);
}

// Grows with the stretch but stays below viewSize: with a view of 500, a stretch of 500 gives
// about 177. The sign follows the stretch.
float ScrollView::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretch) * kRubberFactor / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

void ScrollView::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

void ScrollView::OnPointerDown(const PointerData&) {
    // A finger on a gliding list catches it.
    m_velocity = {};
}

void ScrollView::OnBeginDrag(const PointerData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    m_dragging = true;
    m_velocity = {};
    // From where the finger first went down, so the threshold's worth of movement is not lost.
    m_pointerStart = PointerToContent(data.pressPositionPixels);
    m_contentStart = c->anchoredPosition;
}

void ScrollView::OnDrag(const PointerData& data) {
    RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (!m_dragging || !c || !view) return;
    // Measured from the drag's start rather than summed from deltas, so a finger that went past an
    // end must come back the same distance before the content follows it again.
    Vec2 position = m_contentStart + (PointerToContent(data.positionPixels) - m_pointerStart);
    const Vec2 offset = OffsetFor(position);
    if (movementType == ScrollMovement::Clamped) {
        position += offset;
    } else if (movementType == ScrollMovement::Elastic) {
        const float s = UnitsPerContentUnit();
        // Position plus offset is the bound itself, and the rubber amount is taken back from it:
        // 100 past the end in a view of 500 shows as about 50.
        const Vec2 viewSize{view->canvasRect().width / s, view->canvasRect().height / s};
        // Past an end the content follows the finger less and less.
        if (offset.x != 0.0f) position.x = position.x + offset.x - RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) position.y = position.y + offset.y - RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

// The measured speed is left in place for LateUpdate to glide on.
void ScrollView::OnEndDrag(const PointerData&) { m_dragging = false; }

void ScrollView::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps lists moving when game time is slowed or stopped.
    const float dt = Time::UnscaledDeltaTime();
    Vec2 position = c->anchoredPosition;
    if (!m_dragging && dt > 0.0f) {
        const Vec2 offset = OffsetFor(position);
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? horizontal : vertical)) continue;
            float p = Component2(position, axis), v = Component2(m_velocity, axis);
            const float o = Component2(offset, axis);
            // Out of bounds, the spring replaces the glide but inherits its speed, so a fast list
            // runs on a little before returning.
            if (movementType == ScrollMovement::Elastic && o != 0.0f) {
                p = SmoothDamp(p, p + o, v, elasticitySeconds, dt);
                if (std::abs(v) < kRestSpeed) v = 0.0f;
            } else if (inertia) {
                // The rate is the share of speed kept per second, whatever the frame rate: at
                // 0.25, half is left after half a second.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < kRestSpeed) v = 0.0f;
                p += v * dt;
            } else {
                v = 0.0f;
            }
            SetComponent(position, axis, p);
            SetComponent(m_velocity, axis, v);
        }
        if (movementType == ScrollMovement::Clamped) {
            // Checked again after the glide step, which may have just crossed an end; the speed is
            // dropped on that axis only.
            const Vec2 clamp = OffsetFor(position);
            if (clamp.x != 0.0f) m_velocity.x = 0.0f;
            if (clamp.y != 0.0f) m_velocity.y = 0.0f;
            position += clamp;
        }
        SetContentPosition(position);
    }
    if (m_dragging && inertia && dt > 0.0f && m_hasPrevious) {
        const Vec2 measured = (c->anchoredPosition - m_previousPosition) / dt;
        // Blending evens out jerky frames, and a finger held still before lifting lets the speed
        // fade: at 0.02 seconds a frame, a fifth of the difference is taken up.
        m_velocity = Vec2::Lerp(m_velocity, measured, std::min(1.0f, dt * kSpeedFollowPerSecond));
    }
    // Recorded outside drags too, so the first measurement of a drag spans one frame and not the
    // time since the last one.
    m_previousPosition = c->anchoredPosition;
    m_hasPrevious = true;
}

}  // namespace gv
