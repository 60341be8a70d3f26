#pragma once
// Pictures of the on-screen controls a level shows under the thumbs, painted into the game's atlas:
// a ring with an icon, light and neutral so their element's tint colours them.
//
//     "ui/control/left"  "ui/control/right"  "ui/control/jump"  "ui/control/hands"  "ui/control/use"

namespace gv {

class TextureAtlas;

class ControlsArt {
public:
    // Side of each picture, in atlas pixels: sharp at the size a thumb needs on a phone.
    static constexpr int kPixels = 96;

    static void Paint(TextureAtlas& atlas);
};

}  // namespace gv
