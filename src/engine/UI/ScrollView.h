#pragma once
// A list bigger than its window: a finger drags the content, it glides on when let go and slows
// down, and past its ends it stretches like rubber and springs back. Its viewport clips the content
// (a RectMask on the viewport). Everything runs on real time, so lists work in a paused game.
//
// A drag that starts on a button inside the list scrolls the list and does not press the button; a
// tap still clicks it.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/PointerListener.h"

namespace gv {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

}  // namespace gv

GV_ENUM_NAMES(gv::ScrollMovement, "Unrestricted", "Elastic", "Clamped");

namespace gv {

class RectTransform;
class UICanvas;

class ScrollView : public Component, public PointerListener {
    GV_COMPONENT(ScrollView)
public:
    Ref<RectTransform> content;
    // None: the scroll view's own rectangle is the window.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    // How long the content takes to spring back inside, roughly.
    float elasticitySeconds = 0.1f;
    bool inertia = true;
    // The share of the gliding speed left after one second.
    float decelerationRate = 0.135f;

    void Reflect(Reflector& r) override;
    void LateUpdate() override;
    void OnPointerDown(const PointerData& data) override;
    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    bool HandlesDrag() const override { return true; }

    // Content units per second.
    Vec2 velocity() const { return m_velocity; }
    bool isDragging() const { return m_dragging; }
    // Stops a glide where the content stands (a carousel that has settled on an element).
    void StopMovement() { m_velocity = {}; }
    // How far the content would have to move to sit inside its bounds (zero when it does).
    Vec2 OutOfBounds() const;
    // Moves the content the least that shows the whole of `element` (one of its descendants) in the
    // window, as of the last layout: the keys' focus never rests on a control scrolled out of sight.
    void ScrollIntoView(const RectTransform& element);

private:
    RectTransform* View() const;
    // A pointer in the window's reference pixels to the content's own units.
    Vec2 PointerToContent(Vec2 referencePixels) const;
    float UnitsPerContentUnit() const;
    Vec2 OffsetFor(Vec2 contentPosition) const;
    void SetContentPosition(Vec2 position);
    static float RubberDelta(float overStretch, float viewSize);

    bool m_dragging = false;
    Vec2 m_pointerStart{};
    Vec2 m_contentStart{};
    Vec2 m_velocity{};
    Vec2 m_previousPosition{};
    bool m_hasPrevious = false;
};

}  // namespace gv
