#pragma once
// Grid directions. The numeric order is the order in which the generator scans the sides, so it is
// part of what a seed produces.

#include <cstdint>

enum class Side : int32_t { Up = 0, Right = 1, Down = 2, Left = 3, None = 4 };
