/*
 * Feeds hand-built SDL events through DeviceInput into a VirtualInput and checks the buttons,
 * pointer events and text that come out. A test calls Frame with the events of one frame and then
 * queries the input, whose pressed keys, pointer events and typed text cover that frame alone.
 * DeviceInput lives through the whole test, so touch ids can last from one frame to the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Input/DeviceInput.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Platform/Window.h"

using namespace gv;

namespace {

// Device events as SDL delivers them, fed without a real device. The window is not created, so it
// reads as its default 1280x720.
class DeviceInputTest : public ::testing::Test {
protected:
    // The order matters: BeginFrame drops the last frame's lists, the events fill them again, and
    // queries are made only after Resolve.
    void Frame(const std::vector<SDL_Event>& events) {
        input.BeginFrame();
        for (const SDL_Event& event : events) devices.HandleEvent(event, window, input);
        input.Resolve();
    }
    static SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
        // SDL_Event is a union, so each helper fills just the member that belongs to the type it
        // sets.
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }
    // Positions are window pixels. SDL sets "which" to SDL_TOUCH_MOUSEID on mouse events it makes
    // up from touches.
    static SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.which = which;
        return event;
    }
    // Finger positions run from 0 to 1 across the window, unlike the pixels of the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event PadButton(Uint8 button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = button;
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }

    Window window;
    DeviceInput devices;
    VirtualInput input;
};

}  // namespace

TEST_F(DeviceInputTest, KeyRepeatsAreNoNewPressesButReachTextEditing) {
    Frame({Key(SDLK_SPACE, true)});
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // Space stays held without a new press. Backspace arrives only as a repeat and is still
    // listed, which lets a held key go on deleting text.
    Frame({Key(SDLK_SPACE, true, true), Key(SDLK_BACKSPACE, true, true)});
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_EQ(input.keysPressed(), (std::vector<SDL_Keycode>{SDLK_SPACE, SDLK_BACKSPACE}));
    Frame({Key(SDLK_SPACE, false)});
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    // A release adds nothing to the list, and the keys of the frame before are gone.
    EXPECT_TRUE(input.keysPressed().empty());
}

TEST_F(DeviceInputTest, MouseIsFingerZeroInReferencePixelsAndTouchMouseCopiesAreDropped) {
    Frame({MouseButton(true, 640, 360), MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           MouseButton(false, 1280, 0, SDL_BUTTON_MIDDLE)});
    const auto& events = input.pointerEvents();
    // Three events go in and two come out: the touch copy is dropped, as the finger reports itself
    // and would count twice.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].fingerId, 0);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    // The reference size is 1920x1080, so a 1280x720 window scales by 1.5: 640 becomes 960 and 360
    // becomes 540.
    EXPECT_FLOAT_EQ(events[0].positionPixels.x, 960.0f);
    EXPECT_FLOAT_EQ(events[0].positionPixels.y, 540.0f);
    EXPECT_EQ(events[1].button, PointerEvent::kMiddleButton);
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(events[1].positionPixels.x, 1920.0f);
}

TEST_F(DeviceInputTest, TouchFingersGetSmallIdsThatAreReusedAfterLifting) {
    // Finger 1001 takes id 1 and 2002 takes id 2, as 0 belongs to the mouse.
    Frame({Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2002, 0.0f, 1.0f)});
    Frame({Finger(SDL_FINGERUP, 1001, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 2002, 0.25f, 1.0f)});
    Frame({Finger(SDL_FINGERDOWN, 3003, 1.0f, 0.0f)});
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].fingerId, 1) << "the lifted finger's id is free again";
    EXPECT_FLOAT_EQ(input.pointerEvents()[0].positionPixels.x, 1920.0f);
    // Finger 2002 keeps id 2 although another finger was lifted and replaced. Its position becomes
    // 0.25 * 1920 = 480 and 0.5 * 1080 = 540.
    Frame({Finger(SDL_FINGERMOTION, 2002, 0.25f, 0.5f)});
    EXPECT_EQ(input.pointerEvents()[0].fingerId, 2);
    EXPECT_FLOAT_EQ(input.pointerEvents()[0].positionPixels.x, 480.0f);
    EXPECT_FLOAT_EQ(input.pointerEvents()[0].positionPixels.y, 540.0f);
}

TEST_F(DeviceInputTest, ControllerButtonsFeedTheGameButtons) {
    const std::pair<Uint8, const char*> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Jump"},
        {SDL_CONTROLLER_BUTTON_X, "Hands"},
        {SDL_CONTROLLER_BUTTON_B, "Use"},
        {SDL_CONTROLLER_BUTTON_START, "Pause"},
    };
    for (const auto& [button, name] : cases) {
        Frame({PadButton(button, true)});
        EXPECT_TRUE(input.GetButtonDown(name)) << name;
        // The release gets its own frame, so down and up are seen separately and the next row
        // starts with nothing held.
        Frame({PadButton(button, false)});
        EXPECT_TRUE(input.GetButtonUp(name)) << name;
    }
}

TEST_F(DeviceInputTest, TypedTextCollectsForOneFrame) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event holds a fixed-size char array, so the text is copied with its length bounded. "Ж"
    // takes two bytes in UTF-8, so multi-byte text is covered too.
    SDL_strlcpy(typed.text.text, "Ж1", sizeof(typed.text.text));
    // Two text events in one frame are joined in order, not overwritten.
    Frame({typed, typed});
    EXPECT_EQ(input.typedText(), "Ж1Ж1");
    Frame({});
    EXPECT_TRUE(input.typedText().empty());
}
