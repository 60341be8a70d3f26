#pragma once
// The looks a level can wear (assets/themes/themes.json): each theme names its own family of tile
// pictures, the tint of every tile layer, the colour of the lamps' light, the far walls drifting
// behind the level, the colour behind everything and a colour grade laid over all of the level's
// scenery (not over the character, enemies and pick-ups, which keep their colours so they read at a
// glance). The file also says which layers cast shadows and how the backdrop layer drifts.
//
// Level modules and the hand-made sets name the theme of their levels.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/ParallaxBackground.h"

namespace gv {
class Reflector;
}

struct LevelTheme {
    struct LayerTint {
        std::string layer;
        gv::Color color = gv::Color::White();
        void Reflect(gv::Reflector& r);
    };

    std::string name;
    // Suffix of the theme's own pictures ("tile/ground/fill@ART"); empty: the plain pictures.
    std::string art;
    gv::Color background = gv::Color::Black();
    gv::Color grade = gv::Color::White();
    gv::Color light = gv::Color::White();
    std::vector<LayerTint> layers;
    std::vector<gv::ParallaxBackground::Layer> farWalls;

    void Reflect(gv::Reflector& r);
    // The tint of a tile layer with the grade laid over it (white when the theme names no tint).
    gv::Color LayerColor(const std::string& layer) const;
};

class LevelThemes {
public:
    static constexpr const char* kFile = "themes/themes.json";
    static constexpr int kVersion = 1;

    struct Shadows {
        std::vector<std::string> layers;
        gv::Vec2 offset{0.15f, -0.15f};
        gv::Color color{0.0f, 0.0f, 0.0f, 0.25f};
        void Reflect(gv::Reflector& r);
    };
    // The backdrop: a tile layer of distant structures behind the rooms, following the camera a
    // little and wandering slowly about its place.
    struct Backdrop {
        gv::Vec2 parallaxFactor{0.4f, 0.25f};
        float noiseFactor = 1.0f;
        float noiseSpeed = 0.5f;
        float startOffset = 0.0f;
        void Reflect(gv::Reflector& r);
    };

    // Throws gv::LoadError naming the file and the field.
    static LevelThemes Load(const std::filesystem::path& file);
    // The shipped themes, read once from the assets folder (an empty set, logged, when unreadable).
    static const LevelThemes& Shipped();

    // Problems of the shipped looks, one line each: the theme file, and every theme a level module or
    // a hand-made set names. Art names are read as art fields (an open art name check sees them).
    static std::vector<std::string> CheckAssets(const std::filesystem::path& assets);

    // The named theme; the first one when the name is empty or unknown (none without themes).
    const LevelTheme* Find(const std::string& name) const;
    bool Has(const std::string& name) const;

    std::vector<LevelTheme> themes;
    Shadows shadows;
    Backdrop backdrop;
};
