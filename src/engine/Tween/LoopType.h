#pragma once
// How a tween with several loops plays each one after the first.

#include <cstdint>

#include "engine/Core/Reflector.h"

namespace gv {

enum class LoopType : uint8_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended (sequences: as Restart)
};

}  // namespace gv

GV_ENUM_NAMES(gv::LoopType, "Restart", "Yoyo", "Incremental");
