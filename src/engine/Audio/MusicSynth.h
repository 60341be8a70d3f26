#pragma once
// Renders a MusicRecipe into one seamless mono loop. Every note is written around a ring, so a
// pad still sounding at the end carries on from the first sample, and the mix filter starts from
// the state the end leaves it in: played on loop, the joint cannot be heard.

#include <vector>

#include "engine/Audio/MusicRecipe.h"

namespace gv {

class MusicSynth {
public:
    static std::vector<float> Render(const MusicRecipe& recipe);
};

}  // namespace gv
