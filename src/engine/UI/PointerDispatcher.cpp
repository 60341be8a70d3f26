/*
 * Turns each pointer event into listener calls by finding the topmost element under the point,
 * climbing to the nearest ancestor that listens, and running that finger's state machine. Each
 * finger's slot remembers what it hovers, what it pressed and where, so later moves and the lift
 * go to the pressed object even when the point has left it. Hover is updated before presses and
 * drags are handled, and a lift reports up before click or end of drag. Targets are looked up
 * afresh for each event, so earlier handlers may change the interface in between.
 */
#include "engine/UI/PointerDispatcher.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerListener.h"
#include "engine/UI/UICanvas.h"

namespace gv {

namespace {

// Tests only the component's own flag, unlike TakesDrags: the search starts at a hit object, which
// IsRaycastTarget has already required to be active in the hierarchy.
bool HasEnabledListener(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->IsDestroying() || !component->enabled()) continue;
        if (ComponentCast<PointerListener>::Of(component.get())) return true;
    }
    return false;
}

// By index: a handler may add components (a click that builds a menu) while we walk the list.
template <class Call>
void Send(GameObject* target, Call call) {
    // Null is an ordinary case here: a finger over nothing, or a pressed object that no longer
    // resolves.
    if (!target) return;
    const auto& components = target->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        // Checked at each step, not once up front, because the handler just called may have
        // disabled or destroyed the next component.
        if (component->IsDestroying() || !component->isActiveAndEnabled()) continue;
        if (auto* listener = ComponentCast<PointerListener>::Of(component)) call(*listener);
    }
}

bool TakesDrags(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->IsDestroying() || !component->isActiveAndEnabled()) continue;
        if (auto* listener = ComponentCast<PointerListener>::Of(component.get()); listener && listener->HandlesDrag()) {
            return true;
        }
    }
    return false;
}

bool IsRaycastTarget(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    auto* graphic = object.GetComponent<Graphic>();
    return graphic && graphic->enabled() && graphic->raycastTarget;
}

}  // namespace

GameObject* PointerDispatcher::HitTest(const UICanvas& canvas, Vec2 referencePixels) {
    // Laid-out rectangles and clip areas are kept in screen pixels, so the point is converted once
    // before the walk.
    const Vec2 screen = canvas.ReferenceToScreen(referencePixels);
    const auto& elements = canvas.elementsInDrawOrder();
    // Backwards, because the element drawn last lies on top.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        RectTransform* rect = *it;
        if (rect->IsDestroying()) continue;
        GameObject& object = rect->gameObject();
        // Skipping rather than stopping lets the pointer fall through to whatever lies beneath.
        if (!rect->inherited().blocksPointers) continue;
        if (IsRaycastTarget(object) && rect->ContainsScreenPoint(screen)) return &object;
    }
    return nullptr;
}

GameObject* PointerDispatcher::HitTest(const std::vector<UICanvas*>& topmostFirst, Vec2 referencePixels) {
    for (const UICanvas* canvas : topmostFirst) {
        if (GameObject* hit = HitTest(*canvas, referencePixels)) return hit;
    }
    return nullptr;
}

GameObject* PointerDispatcher::DragTarget(GameObject* pressed) {
    for (Transform* t = pressed ? &pressed->transform() : nullptr; t; t = t->parent()) {
        if (TakesDrags(t->gameObject())) return &t->gameObject();
    }
    // With no drag taker the pressed object itself gets the drag calls, and the lift then ends a
    // drag instead of clicking.
    return pressed;
}

bool PointerDispatcher::IsOverInterface(int fingerId) const {
    for (const Finger& finger : m_fingers) {
        if (finger.id == fingerId) return finger.press.Get() != nullptr || finger.hover.Get() != nullptr;
    }
    return false;
}

GameObject* PointerDispatcher::ListenerTarget(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (HasEnabledListener(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Searches the whole array for the id before claiming a free slot: if finger 0 lifts while finger
// 1 holds the second slot, stopping at the free first slot would give finger 1 a second, blank
// state. Returns null when all slots are taken.
PointerDispatcher::Finger* PointerDispatcher::FingerFor(int fingerId) {
    Finger* free = nullptr;
    for (Finger& finger : m_fingers) {
        if (finger.id == fingerId) return &finger;
        if (!free && finger.id < 0) free = &finger;
    }
    if (free) *free = Finger{.id = fingerId};
    return free;
}

void PointerDispatcher::Dispatch(UICanvas& canvas, const std::vector<PointerEvent>& events) {
    m_single.assign(1, &canvas);
    Dispatch(m_single, events);
}

void PointerDispatcher::Dispatch(const std::vector<UICanvas*>& topmostFirst, const std::vector<PointerEvent>& events) {
    for (const PointerEvent& event : events) {
        Finger* finger = FingerFor(event.fingerId);
        if (!finger) continue;
        // Only the primary button presses interface elements; the others belong to the map editor.
        const bool primary = event.button == PointerEvent::kPrimaryButton;
        GameObject* target = ListenerTarget(HitTest(topmostFirst, event.positionPixels));
        PointerData data{.fingerId = event.fingerId,
                         .positionPixels = event.positionPixels,
                         .pressPositionPixels = finger->pressed ? finger->pressPosition : event.positionPixels,
                         .deltaPixels = event.positionPixels - finger->lastPosition};
        // A newly claimed slot has its last position at zero, so without this a first touch at
        // (800, 600) would report a movement of (800, 600).
        if (event.phase == PointerPhase::Down && !finger->pressed) data.deltaPixels = {};
        // The state after the event: releasing a secondary button while the primary is held leaves
        // this true, while releasing the primary makes it false.
        data.pressed = event.phase == PointerPhase::Down ? (primary || finger->pressed)
                       : event.phase == PointerPhase::Up ? (!primary && finger->pressed)
                                                         : finger->pressed;
        switch (event.phase) {
            case PointerPhase::Down:
                if (primary) HandleDown(*finger, target, data);
                else UpdateHover(*finger, target, data);
                break;
            case PointerPhase::Move: HandleMove(*finger, target, data); break;
            case PointerPhase::Up:
                // A lifted finger is gone from the screen; the mouse stays where it is.
                if (primary) HandleUp(*finger, target, data, event.fingerId != PointerEvent::kMouseFinger);
                break;
        }
        finger->lastPosition = event.positionPixels;
    }
}

void PointerDispatcher::UpdateHover(Finger& finger, GameObject* target, const PointerData& data) {
    GameObject* old = finger.hover.Get();
    if (old == target) return;
    // Stored before the calls, so a handler that asks IsOverInterface sees the new state.
    finger.hover = target;
    Send(old, [&](PointerListener& l) { l.OnPointerExit(data); });
    Send(target, [&](PointerListener& l) { l.OnPointerEnter(data); });
}

void PointerDispatcher::HandleDown(Finger& finger, GameObject* target, const PointerData& data) {
    UpdateHover(finger, target, data);
    finger.pressed = true;
    finger.dragging = false;
    // May be null: a press on empty space still counts as pressed, but its moves and lift reach no
    // element, even if the finger slides onto one.
    finger.press = target;
    finger.pressPosition = data.positionPixels;
    Send(target, [&](PointerListener& l) { l.OnPointerDown(data); });
}

void PointerDispatcher::HandleMove(Finger& finger, GameObject* target, const PointerData& data) {
    UpdateHover(finger, target, data);
    if (!finger.pressed) return;
    GameObject* pressed = finger.press.Get();
    if (!pressed) return;
    if (!finger.dragging) {
        // Straight distance from the press point, not path length: from (100, 100), a move to
        // (106, 108) is exactly 10 and starts a drag, while (105, 108) is about 9.4 and does not.
        if (Vec2::Distance(data.positionPixels, finger.pressPosition) < kDragThresholdPixels) return;
        finger.dragging = true;
        GameObject* dragged = DragTarget(pressed);
        if (dragged != pressed) {
            // The press turns into the drag of what holds it: let the element go first.
            Send(pressed, [&](PointerListener& l) { l.OnPointerUp(data); });
            finger.press = dragged;
            pressed = dragged;
        }
        Send(pressed, [&](PointerListener& l) { l.OnBeginDrag(data); });
    }
    // The move that crosses the threshold sends both begin and drag, so its movement is applied at
    // once.
    Send(pressed, [&](PointerListener& l) { l.OnDrag(data); });
}

void PointerDispatcher::HandleUp(Finger& finger, GameObject* target, const PointerData& data, bool leavesScreen) {
    if (finger.pressed) {
        GameObject* pressed = finger.press.Get();
        Send(pressed, [&](PointerListener& l) { l.OnPointerUp(data); });
        if (finger.dragging) {
            Send(pressed, [&](PointerListener& l) { l.OnEndDrag(data); });
        } else if (pressed && pressed == target) {
            Send(pressed, [&](PointerListener& l) { l.OnPointerClick(data); });
        }
    }
    // Cleared only after the calls above, so the finger still counts as over the interface while a
    // click handler runs.
    finger.pressed = false;
    finger.dragging = false;
    finger.press.Reset();
    if (leavesScreen) {
        UpdateHover(finger, nullptr, data);
        finger = Finger{};  // the slot is free for the next touch
    }
}

}  // namespace gv
