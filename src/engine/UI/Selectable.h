#pragma once
// Mixed into the interface controls that keys and a controller can reach (buttons, toggles,
// sliders, text fields): the open screen's focus rests on one of them at a time, Enter, Space or A
// chooses it, and left or right steps a slider. The interface report names each control by kind.

#include <optional>
#include <string_view>

namespace gv {

class Selectable {
public:
    virtual ~Selectable() = default;
    // Whether the focus may rest on it, and a tap or a key reach it, now.
    virtual bool IsInteractable() const = 0;
    // The focused control chosen (Enter, Space, A): what a click does.
    virtual void Submit() = 0;
    // Left (-1) or right (+1) on the focused control; answers whether it took the step (a slider
    // does, so the focus stays put).
    virtual bool Step(int direction) {
        (void)direction;
        return false;
    }
    // The focus arrives or leaves (a button brightens while it holds the focus).
    virtual void SetFocused(bool focused) { (void)focused; }
    bool hasFocus() const { return m_focused; }

    // "button", "toggle", "slider" or "input", as the interface report names it.
    virtual std::string_view ReportKind() const = 0;
    // Of two controls on one object (a switch built on a button), the higher rank names the element.
    virtual int ReportRank() const { return 0; }
    // A switch's state and a slider's value, for the report; none for other controls.
    virtual std::optional<bool> ReportOn() const { return std::nullopt; }
    virtual std::optional<float> ReportValue() const { return std::nullopt; }

protected:
    bool m_focused = false;
};

}  // namespace gv
