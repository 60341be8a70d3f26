#pragma once
// The character's parts in its ten looks, painted into the art atlas: for each look a head, a body,
// an arm (both arms share it) and a leg (both legs share it), named "character/<look>/<part>", plus
// the dino's tail. The rig's skins place these pictures on its bones.

#include <array>
#include <string_view>

#include "engine/Render/TextureAtlas.h"

namespace gv {

class CharacterArt {
public:
    // Character pictures are painted at this many pixels per world unit, finer than the tiles, so the
    // character screen's large preview stays crisp.
    static constexpr int kPixelsPerUnit = 64;

    // Canvas sizes of the parts, in pixels.
    static constexpr int kHeadPixels = 64;
    static constexpr int kBodyWidthPixels = 32;
    static constexpr int kBodyHeightPixels = 34;
    static constexpr int kArmWidthPixels = 10;
    static constexpr int kArmHeightPixels = 26;
    static constexpr int kLegWidthPixels = 14;
    static constexpr int kLegHeightPixels = 28;
    static constexpr int kTailWidthPixels = 32;
    static constexpr int kTailHeightPixels = 24;

    static constexpr std::array<std::string_view, 10> kLooks = {"punk",    "red",  "shaman", "sheriff", "rasta",
                                                                "stalker", "girl", "racer",  "ninja",   "dino"};

    static void Paint(TextureAtlas& atlas);
};

}  // namespace gv
