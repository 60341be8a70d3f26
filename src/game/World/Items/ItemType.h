#pragma once
// What the "Use" button does with a carried item: a passive one can only be taken and dropped.

#include "engine/Core/Reflector.h"

enum class ItemType : int { passive = 0, usable = 1 };

GV_ENUM_NAMES(ItemType, "passive", "usable");
