#pragma once
// The desktop keyboard layout: arrows or WASD move, Space jumps, E hands, F use, Escape pauses (and
// the phone's back key, which SDL reports as AC Back).

#include <SDL_keycode.h>

namespace gv {

class VirtualInput;

class KeyboardInput {
public:
    // Answers false for keys the game does not use.
    bool OnKey(SDL_Keycode key, bool down, VirtualInput& input);
    void ReleaseAll();

private:
    enum Direction { Left, Right, Up, Down, DirectionCount };
    void UpdateAxes(VirtualInput& input) const;

    // Arrow and letter keys count separately, so releasing one while holding the other keeps moving.
    bool m_arrowHeld[DirectionCount] = {};
    bool m_letterHeld[DirectionCount] = {};
};

}  // namespace gv
