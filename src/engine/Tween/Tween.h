#pragma once
// Handle to a single animated value: a transform's position, scale or rotation, or any value
// reached through a getter and a setter. Made by gv::Tweens.

#include "engine/Tween/TweenHandle.h"

namespace gv {

class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    Tween(TweenEngine& engine, uint32_t index) : TweenSettings<Tween>(engine, index) {}

    // The end value is an offset from the value the tween starts at.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one: jumps to the given value right away.
    Tween& From();
};

}  // namespace gv
