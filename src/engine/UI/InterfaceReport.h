#pragma once
// What the interface shows, as a script and its tests see it: every visible element of every canvas
// in drawing order, with its kind, shown text, place in 1920x1080 reference pixels (origin top left,
// as touches take them) and whether a tap would reach it (an element hidden behind a dialog's
// blocker would not). Also finds what a `tap LABEL` line taps.
//
//     {"name": "Play", "kind": "button", "text": "Play", "rect": [760, 820, 400, 140], "interactable": true}
//     plus "on" for a toggle, "value" for a slider and "focused": true on the control holding the focus

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Math/Vec2.h"

namespace gv {

class GameObject;
class UISystem;

class InterfaceReport {
public:
    // The elements of the system's canvases as of their last layout.
    static nlohmann::json Describe(const UISystem& ui);

    struct TapTarget {
        GameObject* object;
        Vec2 centerReferencePixels;
    };
    // The first visible, interactable element whose shown text (in the current language) or object
    // name equals `label`; none when there is no such element.
    static std::optional<TapTarget> FindTapTarget(const UISystem& ui, std::string_view label);
};

}  // namespace gv
