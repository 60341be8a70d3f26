#pragma once
// What a touch does in the editor's drawing mode: paint the cells it passes (brush), paint the
// rectangle between where it went down and where it lifts, or fill the connected cells that look
// like the one it taps.

#include <cstdint>

#include "engine/Core/Reflector.h"

enum class EditorTool : int32_t {
    Brush = 0,
    Rectangle = 1,
    Fill = 2,
};

GV_ENUM_NAMES(EditorTool, "Brush", "Rectangle", "Fill");
