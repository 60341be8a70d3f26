#pragma once
// The channel a managed source plays in; each channel has its own volume.

#include <cstdint>

#include "engine/Core/Reflector.h"

namespace Tarn::Audio {

enum class AudioType : int32_t {
    Sound = 0,    // the game's sound effects (the sound slider)
    Music = 1,    // music (the music slider)
    UISound = 2,  // the interface's clicks (no slider)
};

}  // namespace Tarn::Audio

GV_ENUM_NAMES(Tarn::Audio::AudioType, "Sound", "Music", "UISound");
