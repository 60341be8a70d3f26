#pragma once
// The interface's pictures, painted into the game's atlas: panels, buttons, fields and bars made to
// be sliced (their corners keep their size at any element size), the toggle's box and check mark,
// and the slider's knob. Light and neutral where they are meant to be tinted by their element.
//
//     "ui/panel"  (border 16)   "ui/button" (border 16)   "ui/field" (border 12)
//     "ui/bar"    (border 8)    "ui/box"    (border 10)   "ui/check"   "ui/knob"   "ui/close"
//     "ui/focus"  (border 16)   the keys' focus ring
//     "ui/icon/pause", "play", "skip", "home", "settings", "info", "exit", "levels", "endless",
//                    "character", "relics", "editor" (white, 64 px)
//     "ui/lock"   "ui/spinner"  "ui/stripes" (hazard stripes, tiled along an edge)

#include "engine/UI/WidgetSlices.h"

namespace gv {

class TextureAtlas;

class InterfaceArt {
public:
    // The fixed borders, in sprite pixels, at which the interface kit slices them.
    static constexpr float kPanelBorderPixels = WidgetSlices::kPanelBorderPixels;
    static constexpr float kButtonBorderPixels = WidgetSlices::kButtonBorderPixels;
    static constexpr float kFieldBorderPixels = WidgetSlices::kFieldBorderPixels;
    static constexpr float kBarBorderPixels = WidgetSlices::kBarBorderPixels;
    static constexpr float kBoxBorderPixels = WidgetSlices::kBoxBorderPixels;

    static void Paint(TextureAtlas& atlas);
};

}  // namespace gv
