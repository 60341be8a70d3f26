#pragma once
// The game's art, painted by code from one palette into one atlas (same seed, same pixels), on first
// use. Sprites are named by kind: "tile/ground/...", "tile/<brush>", "pickup/coin", "enemy/turret",
// "projectile/missile", "fx/glow", "bg/wall_far", "character/hero". Installed as the engine's art
// source, so every renderer draws with it.

#include <cstdint>

#include "engine/Render/TextureAtlas.h"

namespace gv {

class ArtAtlas {
public:
    static constexpr uint32_t kSeed = 0x6D5A17u;
    static constexpr int kTilePixels = 32;

    // Painted once, on first use.
    static const TextureAtlas& Shared();
    static TextureAtlas Build(uint32_t seed);
    // Makes the shared atlas the art the engine's renderers draw (it is still painted only when
    // something first asks for it).
    static void Install();
};

}  // namespace gv
