#pragma once
// The pictures the interface kit builds its standard widgets from are sliced: their corners keep
// their size at any element size. These are the borders, in sprite pixels, at which the kit slices
// them; the art paints "ui/panel", "ui/button", "ui/field", "ui/bar" and "ui/box" to these measures.

namespace gv {

struct WidgetSlices {
    static constexpr float kPanelBorderPixels = 16.0f;
    static constexpr float kButtonBorderPixels = 16.0f;
    static constexpr float kFieldBorderPixels = 12.0f;
    static constexpr float kBarBorderPixels = 8.0f;
    static constexpr float kBoxBorderPixels = 10.0f;
};

}  // namespace gv
