#pragma once
// What changes from level to level of the generated series, for a range of level numbers (both ends
// inclusive): the line parameters and the four pattern groups. Content; read-only during play.

#include <memory>
#include <string>
#include <vector>

#include "game/Generator/GenerationElement.h"
#include "game/Generator/LineGenerationParams.h"
#include "game/Generator/RangeInt.h"

struct LevelModule {
    std::string name;
    RangeInt levelRange;
    // The look of its levels (a theme of the level themes); empty: the first theme.
    std::string theme;
    LineGenerationParams mainLine;
    LineGenerationParams subLine;
    // Shared with the generator that applies the module, never copied.
    std::shared_ptr<const GenerationElements> chunkGround = std::make_shared<GenerationElements>();
    std::shared_ptr<const GenerationElements> chunkEnvironment = std::make_shared<GenerationElements>();
    std::shared_ptr<const GenerationElements> chunkEnemies = std::make_shared<GenerationElements>();
    std::shared_ptr<const GenerationElements> chunkForeground = std::make_shared<GenerationElements>();
};
