/*
 * Turns recipe names into sound clips and keeps each finished clip in a shared cache. Load looks
 * in the cache first and otherwise calls Synthesise, which reads the JSON and renders it as music
 * or as an effect, the latter with optional family settings. Errors travel as LoadError: Find logs
 * them and returns null, while CheckRecipes collects them as text.
 */
#include "engine/Audio/AudioClips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/Audio/MusicRecipe.h"
#include "engine/Audio/MusicSynth.h"
#include "engine/Audio/SoundRecipe.h"
#include "engine/Audio/SoundSynth.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Log.h"
#include "engine/Core/Resources.h"

namespace gv {

namespace {

std::string RecipePath(std::string_view name) { return std::string(AudioClips::kFolder) + "/" + std::string(name) + ".json"; }

bool IsFamily(const nlohmann::json& recipe) {
    auto kind = recipe.find("kind");
    return kind != recipe.end() && kind->is_string() && kind->get<std::string>() == "family";
}

}  // namespace

// Clips are held through pointers, so the references Load hands out stay valid as the map grows.
// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& AudioClips::Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

AudioClip AudioClips::Synthesise(std::string_view name) {
    const std::string file = RecipePath(name);
    // A recipe is named, not pathed: nothing outside the sound folder is read.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.starts_with(".")) {
        throw LoadError(file, "", "", "not a sound recipe name");
    }
    nlohmann::json recipe = Resources::ReadJson(file);
    if (!recipe.is_object()) throw LoadError(file, "", "", "expected an object");
    auto kind = recipe.find("kind");
    // Music returns here, so a "family" entry is looked up only for effects.
    if (kind != recipe.end() && *kind == "music") {
        MusicRecipe music = MusicRecipe::FromJson(recipe, file);
        return AudioClip(std::string(name), music.sampleRateHz, MusicSynth::Render(music));
    }
    nlohmann::json family;
    auto familyName = recipe.find("family");
    if (familyName != recipe.end()) {
        if (!familyName->is_string()) throw LoadError(file, "", "family", "expected the name of a family file");
        family = Resources::ReadJson(RecipePath(familyName->get<std::string>()));
        if (!IsFamily(family)) throw LoadError(file, "", "family", "'" + familyName->get<std::string>() + "' is not a family file");
        // "kind" only marks the file as a family, so it is removed before the rest is passed on
        // beside the recipe's own settings.
        family.erase("kind");
    }
    SoundRecipe effect = SoundRecipe::FromJson(recipe, family.is_object() ? &family : nullptr, file);
    return AudioClip(std::string(name), effect.sampleRateHz, SoundSynth::Render(effect));
}

const AudioClip& AudioClips::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return *it->second;
    // Synthesise throws before anything is stored, so a failed name leaves no entry and is tried
    // again on the next call.
    auto clip = std::make_unique<AudioClip>(Synthesise(name));
    const AudioClip& kept = *clip;
    cache.emplace(std::string(name), std::move(clip));
    return kept;
}

const AudioClip* AudioClips::Find(std::string_view name) {
    try {
        return &Load(name);
    } catch (const LoadError& e) {
        Log::Error(std::string("AudioClips::") + e.what());
        return nullptr;
    }
}

std::vector<std::string> AudioClips::RecipeNames() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Resources::PathOf(kFolder), error)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        try {
            if (IsFamily(Resources::ReadJson(RecipePath(name)))) continue;
        } catch (const LoadError&) {
            // Listed anyway: loading it reports what is wrong.
        }
        names.push_back(std::move(name));
    }
    // Directory order is unspecified; sorting makes the list and the check's report repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

float AudioClips::Peak(const AudioClip& clip) {
    float peak = 0.0f;
    // Negative swings count too: samples of 0.4 and -0.95 give a peak of 0.95.
    for (float sample : clip.samples()) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Calls Synthesise directly, so checking neither fills the cache nor trusts clips already in it.
// One bad recipe adds its line and the loop goes on. A peak of 0.95 is reported, while one equal
// to the limit passes.
std::vector<std::string> AudioClips::CheckRecipes() {
    std::vector<std::string> problems;
    for (const std::string& name : RecipeNames()) {
        try {
            const float peak = Peak(Synthesise(name));
            if (peak > kMaxPeak) {
                char text[160];
                std::snprintf(text, sizeof text, ": peaks at %.2f of full scale (at most %.2f): lower its volume, punch or drive",
                              static_cast<double>(peak), static_cast<double>(kMaxPeak));
                problems.push_back(RecipePath(name) + text);
            }
        } catch (const LoadError& e) {
            problems.emplace_back(e.what());
        }
    }
    return problems;
}

// Destroys the clips themselves, so every reference from Load and pointer from Find dangles
// afterwards. Each clip's destructor also makes the audio device forget it.
void AudioClips::ClearCache() { Cache().clear(); }

}  // namespace gv
