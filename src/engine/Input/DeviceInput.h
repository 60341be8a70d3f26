#pragma once
// Turns SDL's device events into virtual input: keyboard keys, the mouse (finger 0, middle button and
// wheel for the map editor), touch fingers and game controllers.
//
// Controller layout: left stick or d-pad move, A jumps, X hands, B use, Start pauses. In the
// interface the d-pad moves the focus, A chooses, B goes back and Start pauses.

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <cstdint>
#include <vector>

namespace gv {

class VirtualInput;
class Window;

class DeviceInput {
public:
    // A stick this close to its centre reads as centred: worn sticks never rest exactly at zero.
    static constexpr float kStickDeadZone = 0.25f;

    DeviceInput() = default;
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // Answers whether the event was a device event.
    bool HandleEvent(const SDL_Event& event, const Window& window, VirtualInput& input);
    // Reads the controllers' sticks and d-pads once a frame, after the events.
    void PollControllers(VirtualInput& input) const;
    void CloseControllers();

private:
    struct Finger {
        SDL_FingerID sdlId;
        int id;
    };

    void OnControllerButton(const SDL_ControllerButtonEvent& event, VirtualInput& input) const;
    static void NavigateByButton(Uint8 button, VirtualInput& input);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instance);
    // Small ids for the interface: 1, 2, ... in the order fingers land; 0 is the mouse.
    int FingerIdFor(SDL_FingerID sdlId);
    void ReleaseFinger(SDL_FingerID sdlId);

    std::vector<SDL_GameController*> m_controllers;
    std::vector<Finger> m_fingers;
};

}  // namespace gv
