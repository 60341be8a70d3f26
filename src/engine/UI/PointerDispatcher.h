#pragma once
// Turns the frame's pointer events into interface events: enter/exit as fingers move over elements,
// down/up, click (down and up on the same element), and begin/drag/end once a finger has moved far
// enough. Each finger is followed on its own, so two thumbs can hold two buttons.

#include <array>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Input/PointerEvent.h"
#include "engine/UI/PointerData.h"

namespace gv {

class GameObject;
class UICanvas;
class PointerListener;

class PointerDispatcher {
public:
    // How far a pressed finger moves (reference pixels) before it drags instead of tapping.
    static constexpr float kDragThresholdPixels = 10.0f;
    // More fingers than this at once are ignored; no phone reports more.
    static constexpr int kMaxFingers = 10;

    // The canvas must have been laid out for the current screen.
    void Dispatch(UICanvas& canvas, const std::vector<PointerEvent>& events);
    // Several canvases, the topmost first: a pointer goes to the first canvas with a target under it.
    void Dispatch(const std::vector<UICanvas*>& topmostFirst, const std::vector<PointerEvent>& events);

    // The topmost active raycast target under a point in reference pixels, or null.
    static GameObject* HitTest(const UICanvas& canvas, Vec2 referencePixels);
    static GameObject* HitTest(const std::vector<UICanvas*>& topmostFirst, Vec2 referencePixels);
    // Whether this finger is pressing (or, for the mouse, hovering) an interface element now.
    bool IsOverInterface(int fingerId) const;
    // The hit object or its nearest ancestor with an enabled listener, or null.
    static GameObject* ListenerTarget(GameObject* hit);

private:
    struct Finger {
        int id = -1;  // -1: slot free
        bool pressed = false;
        bool dragging = false;
        Ref<GameObject> hover;
        Ref<GameObject> press;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };

    Finger* FingerFor(int fingerId);
    // The pressed object or its nearest ancestor that takes drags (none: the pressed object).
    static GameObject* DragTarget(GameObject* pressed);
    void HandleDown(Finger& finger, GameObject* target, const PointerData& data);
    void HandleMove(Finger& finger, GameObject* target, const PointerData& data);
    void HandleUp(Finger& finger, GameObject* target, const PointerData& data, bool leavesScreen);
    void UpdateHover(Finger& finger, GameObject* target, const PointerData& data);

    std::array<Finger, kMaxFingers> m_fingers{};
    std::vector<UICanvas*> m_single;  // the one-canvas call's list, kept to avoid allocating
};

}  // namespace gv
