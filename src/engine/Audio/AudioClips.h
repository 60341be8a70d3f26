#pragma once
// The game's clips by recipe name: assets/audio/NAME.json is synthesised the first time the name
// is asked for and kept for the rest of the run (music included, so a loop is rendered once).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioClip.h"

namespace gv {

class AudioClips {
public:
    static constexpr std::string_view kFolder = "audio";
    // The loudest a recipe may be: a clip at full scale is clipped by the synthesiser and sounds
    // broken, and the mixer needs room above each sound for the others.
    static constexpr float kMaxPeak = 0.9f;

    // The clip; a missing or broken recipe is a LoadError naming the file.
    static const AudioClip& Load(std::string_view name);
    // The clip, or nullptr (logged) when it cannot be made.
    static const AudioClip* Find(std::string_view name);
    // Synthesises a recipe without keeping it (tools, tests, benchmarks).
    static AudioClip Synthesise(std::string_view name);
    // The names of every recipe in the assets folder, sorted; family files are not recipes.
    static std::vector<std::string> RecipeNames();
    // Synthesises every recipe once; one line per recipe that cannot be made or is too loud (the
    // content check).
    static std::vector<std::string> CheckRecipes();
    // The largest sample of the clip, as a share of full scale.
    static float Peak(const AudioClip& clip);
    // Forgets every clip. Only while nothing holds one (tests, after content changed on disk).
    static void ClearCache();

private:
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache();
};

}  // namespace gv
