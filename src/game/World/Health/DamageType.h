#pragma once
// What kind of harm a hit does. Carried by dealers and passed with each hit; the points taken do not
// depend on it.

#include <cstdint>

#include "engine/Core/Reflector.h"

enum class DamageType : int32_t {
    Kinetic = 0,
    Energy = 1,
    Explosive = 2,
};

GV_ENUM_NAMES(DamageType, "Kinetic", "Energy", "Explosive");
