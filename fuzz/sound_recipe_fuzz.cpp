// Sound and music recipes are synthesised at start: any JSON either reads as a recipe whose render
// is finite and within its length limit, or is refused with a LoadError. The first byte picks sound
// or music.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Audio/MusicRecipe.h"
#include "engine/Audio/MusicSynth.h"
#include "engine/Audio/SoundRecipe.h"
#include "engine/Audio/SoundSynth.h"
#include "engine/Core/LoadError.h"
#include "engine/Platform/JsonNesting.h"

namespace {

void CheckSamples(const std::vector<float>& samples) {
    for (float sample : samples) {
        if (!std::isfinite(sample)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (gv::JsonNesting::FindTooDeep(text)) return 0;
    const nlohmann::json recipe = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (recipe.is_discarded()) return 0;
    try {
        if (data[0] & 1) {
            CheckSamples(gv::MusicSynth::Render(gv::MusicRecipe::FromJson(recipe, "audio/music.json")));
        } else {
            CheckSamples(gv::SoundSynth::Render(gv::SoundRecipe::FromJson(recipe, nullptr, "audio/sounds.json")));
        }
    } catch (const gv::LoadError&) {
    }
    return 0;
}
