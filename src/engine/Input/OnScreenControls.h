#pragma once
// The on-screen control kit: the touch areas of the interface register virtual axes and buttons here
// by name, and the kit feeds their combined state into the virtual input as the touch source.
//
// Combination: an axis is the sum of the values of every control registered under its name, clamped
// to -1..1 (a left and a right area held together cancel out); a button is held while any control
// under its name holds it. A control that leaves (its area disabled) lets go of what it held.
//
// The interface hears of fingers after the frame's input was resolved, so each change is passed on
// with VirtualInput::Refresh: an axis moves, and a press or a release lands, in the same frame.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Input/VirtualAxis.h"
#include "engine/Input/VirtualButton.h"

namespace gv {

class VirtualInput;

class OnScreenControls {
public:
    explicit OnScreenControls(VirtualInput& input) : m_input(&input) {}
    ~OnScreenControls();
    OnScreenControls(const OnScreenControls&) = delete;
    OnScreenControls& operator=(const OnScreenControls&) = delete;

    // The kit of the game's virtual input (VirtualInput::Shared()).
    static OnScreenControls& Shared();

    void Register(const std::shared_ptr<VirtualAxis>& axis);
    void Unregister(const std::shared_ptr<VirtualAxis>& axis);
    void Register(const std::shared_ptr<VirtualButton>& button);
    void Unregister(const std::shared_ptr<VirtualButton>& button);

    float AxisValue(std::string_view name) const;
    bool ButtonHeld(std::string_view name) const;
    size_t registeredCount() const { return m_axes.size() + m_buttons.size(); }

    // Passes the totals of the name on (called by the controls when they change).
    void AxisChanged(std::string_view name);
    void ButtonChanged(std::string_view name);

private:
    VirtualInput* m_input;  // lives as long as the kit: both are the game's for the whole run
    std::vector<std::shared_ptr<VirtualAxis>> m_axes;
    std::vector<std::shared_ptr<VirtualButton>> m_buttons;
};

}  // namespace gv
