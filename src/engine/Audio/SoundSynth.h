#pragma once
// Renders a SoundRecipe into mono float samples (-1..1). The same recipe always gives the same
// samples: the only randomness is the recipe's own seeded noise.

#include <vector>

#include "engine/Audio/SoundRecipe.h"

namespace gv {

class SoundSynth {
public:
    static std::vector<float> Render(const SoundRecipe& recipe);
};

}  // namespace gv
