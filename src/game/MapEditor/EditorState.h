#pragma once
// The map editor's mode: looking around (one finger pans, two pinch) or painting.

#include <cstdint>

enum class EditorState : int32_t {
    View = 0,
    Draw = 1,
};
