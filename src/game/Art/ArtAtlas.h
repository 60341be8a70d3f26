#pragma once
// The game's art, painted by code at start-up from one palette into one atlas (same seed, same
// pixels). Sprites are named by kind: "tile/ground/...", "tile/<brush>", "pickup/coin",
// "enemy/turret", "projectile/missile", "fx/glow", "bg/wall_far", "character/hero".

#include <cstdint>
#include <string>

#include "engine/Render/GroundAutotile.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

class ArtAtlas {
public:
    static constexpr uint32_t kSeed = 0x6D5A17u;
    static constexpr int kTilePixels = 32;

    // Built once on first use.
    static const TextureAtlas& Shared();
    static TextureAtlas Build(uint32_t seed);

    // The ground picture whose quarters serve the given quarter kind.
    static const char* GroundSpriteName(GroundQuarter quarter);
};

}  // namespace gv
