/*
 * Translates SDL events into calls on a VirtualInput and keeps the little state this needs: the
 * open controllers and the fingers now touching. Keys, text, pointers, wheel steps and controller
 * buttons are passed on as their events arrive, while sticks and d-pads are read by polling, so
 * both HandleEvent and PollControllers have to run for a controller to work fully. Mouse and touch
 * end up as the same kind of pointer event in reference pixels, told apart by finger id.
 * Controllers enter and leave the list through SDL's added and removed events.
 */
#include "engine/Input/DeviceInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Input/VirtualInput.h"
#include "engine/Platform/Window.h"

namespace gv {

namespace {

// SDL axes run from -32768 to 32767, so the lowest value divides to just under -1 and needs the
// clamp in StickValue.
constexpr float kStickRange = 32767.0f;

float StickValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    float value = std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / kStickRange, -1.0f, 1.0f);
    // Values outside the dead zone are not rescaled: a raw 8000 (0.244) becomes 0, while 8192
    // passes on as about 0.25.
    return std::fabs(value) < DeviceInput::kStickDeadZone ? 0.0f : value;
}

// Gives 1, -1 or 0. Both directions held together cancel to 0, which PollControllers takes as no
// d-pad input, so the stick counts again.
float PadValue(SDL_GameController* controller, SDL_GameControllerButton negative, SDL_GameControllerButton positive) {
    return static_cast<float>(SDL_GameControllerGetButton(controller, positive)) -
           static_cast<float>(SDL_GameControllerGetButton(controller, negative));
}

// Answers 0 for further buttons, such as side buttons; HandleEvent then drops the event.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return PointerEvent::kPrimaryButton;
        case SDL_BUTTON_MIDDLE: return PointerEvent::kMiddleButton;
        case SDL_BUTTON_RIGHT: return PointerEvent::kSecondaryButton;
        default: return 0;
    }
}

// The button a moving mouse drags with, primary first; 0 when it only hovers.
int HeldMouseButton(Uint32 state) {
    if (state & SDL_BUTTON_LMASK) return PointerEvent::kPrimaryButton;
    if (state & SDL_BUTTON_MMASK) return PointerEvent::kMiddleButton;
    if (state & SDL_BUTTON_RMASK) return PointerEvent::kSecondaryButton;
    return 0;
}

PointerEvent MousePointer(PointerPhase phase, int x, int y, int button, const Window& window) {
    PointerEvent pointer;
    pointer.fingerId = PointerEvent::kMouseFinger;
    pointer.phase = phase;
    pointer.positionPixels = window.ToReferencePixels(static_cast<float>(x), static_cast<float>(y));
    pointer.button = button;
    return pointer;
}

}  // namespace

DeviceInput::~DeviceInput() { CloseControllers(); }

// True means the event type belongs to this class, even when the event itself is dropped, as with
// an unmapped mouse button.
bool DeviceInput::HandleEvent(const SDL_Event& event, const Window& window, VirtualInput& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            input.OnKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            return true;
        case SDL_TEXTINPUT: input.AddTypedText(event.text.text); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is reported
            int button = MouseButton(event.button.button);
            if (button == 0) return true;
            PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            input.AddPointerEvent(MousePointer(phase, event.button.x, event.button.y, button, window));
            return true;
        }
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; passing them on would report one finger
            // twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.AddPointerEvent(
                MousePointer(PointerPhase::Move, event.motion.x, event.motion.y, HeldMouseButton(event.motion.state), window));
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float steps = event.wheel.preciseY;
            // With flipped scrolling SDL reports the opposite sign, so -1.5 is turned back into
            // 1.5.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            input.AddWheelSteps(steps);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as 0..1 of the window.
            PointerEvent pointer;
            pointer.phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                            : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                         : PointerPhase::Move;
            pointer.fingerId = FingerIdFor(event.tfinger.fingerId);
            pointer.positionPixels = {event.tfinger.x * Window::kReferenceWidthPixels,
                                      event.tfinger.y * Window::kReferenceHeightPixels};
            // The id has to be looked up before the release. The other way round, the lookup would
            // enter the lifted finger again under a new id, and nothing would remove it.
            if (event.type == SDL_FINGERUP) ReleaseFinger(event.tfinger.fingerId);
            input.AddPointerEvent(pointer);
            return true;
        }
        // `which` is a device index in the added event but an instance id in the removed one, so
        // the two methods take different kinds of number.
        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: OnControllerButton(event.cbutton, input); return true;
        default: return false;
    }
}

void DeviceInput::OnControllerButton(const SDL_ControllerButtonEvent& event, VirtualInput& input) const {
    bool down = event.state == SDL_PRESSED;
    // Navigation fires on the press alone, while the virtual buttons below need the release too.
    // One press of A therefore gives both a Submit and a kJump press.
    if (down) NavigateByButton(event.button, input);
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_A: input.SetButton(InputSource::Controller, VirtualInput::kJump, down); break;
        case SDL_CONTROLLER_BUTTON_X: input.SetButton(InputSource::Controller, VirtualInput::kHands, down); break;
        case SDL_CONTROLLER_BUTTON_B: input.SetButton(InputSource::Controller, VirtualInput::kUse, down); break;
        case SDL_CONTROLLER_BUTTON_START: input.SetButton(InputSource::Controller, VirtualInput::kPause, down); break;
        default: break;
    }
}

void DeviceInput::NavigateByButton(Uint8 button, VirtualInput& input) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: input.AddNavigation(NavigationCommand::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: input.AddNavigation(NavigationCommand::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: input.AddNavigation(NavigationCommand::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: input.AddNavigation(NavigationCommand::Right); break;
        case SDL_CONTROLLER_BUTTON_A: input.AddNavigation(NavigationCommand::Submit); break;
        case SDL_CONTROLLER_BUTTON_B: input.AddNavigation(NavigationCommand::Cancel); break;
        case SDL_CONTROLLER_BUTTON_START: input.AddNavigation(NavigationCommand::Pause); break;
        // Returning here skips NoteDevice, so a button without a navigation command, such as X,
        // does not mark the controller as the device in use.
        default: return;
    }
    input.NoteDevice(InputDevice::Controller);
}

// Each axis takes the strongest deflection among all controllers: with 0.4 on one and -0.9 on
// another, the result is -0.9. With no controller left both axes are set to 0, so the last value
// of an unplugged one does not stick.
void DeviceInput::PollControllers(VirtualInput& input) const {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    for (SDL_GameController* controller : m_controllers) {
        // The d-pad, when pressed, wins over the stick; SDL's stick y grows downward, ours upward.
        float padX = PadValue(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        float padY = PadValue(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
        float x = padX != 0.0f ? padX : StickValue(controller, SDL_CONTROLLER_AXIS_LEFTX);
        // Only the stick is negated; PadValue was given down as negative and up as positive, so it
        // already grows upward.
        float y = padY != 0.0f ? padY : -StickValue(controller, SDL_CONTROLLER_AXIS_LEFTY);
        if (std::fabs(x) > std::fabs(horizontal)) horizontal = x;
        if (std::fabs(y) > std::fabs(vertical)) vertical = y;
    }
    input.SetAxis(InputSource::Controller, VirtualInput::kHorizontal, horizontal);
    input.SetAxis(InputSource::Controller, VirtualInput::kVertical, vertical);
}

void DeviceInput::OpenController(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are ignored.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // SDL reports controllers present at start as added too; never open one twice.
    if (std::find(m_controllers.begin(), m_controllers.end(), controller) != m_controllers.end()) {
        // Opening a device that is already open returns the same pointer and raises SDL's
        // reference count; this close takes that extra reference back and leaves the controller
        // open.
        SDL_GameControllerClose(controller);
        return;
    }
    m_controllers.push_back(controller);
}

void DeviceInput::CloseController(SDL_JoystickID instance) {
    for (auto it = m_controllers.begin(); it != m_controllers.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instance) {
            SDL_GameControllerClose(*it);
            m_controllers.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

void DeviceInput::CloseControllers() {
    for (SDL_GameController* controller : m_controllers) SDL_GameControllerClose(controller);
    // Clearing the list keeps the destructor from closing the same controllers again after an
    // explicit call.
    m_controllers.clear();
}

int DeviceInput::FingerIdFor(SDL_FingerID sdlId) {
    for (const Finger& finger : m_fingers) {
        if (finger.sdlId == sdlId) return finger.id;
    }
    // Takes the lowest id not in use: with fingers 1 and 2 down, lifting 1 lets the next finger be
    // 1 again. Starting at 1 keeps 0 free for the mouse.
    int id = 1;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    m_fingers.push_back({sdlId, id});
    return id;
}

void DeviceInput::ReleaseFinger(SDL_FingerID sdlId) {
    m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(), [sdlId](const Finger& f) { return f.sdlId == sdlId; }),
                    m_fingers.end());
}

}  // namespace gv

