#pragma once
// The backdrop of a level: distant towers and gantries on a tile layer of their own behind the
// rooms. It follows the camera by its parallax factor, so it is laid out over the stretch of layer
// the camera can bring into view anywhere in the level, and it drifts slowly about its place. Its
// layout is a pure function of the level's extent (no draw from the shared random stream).

#include "engine/Math/Vec2.h"
#include "game/Effects/LevelThemes.h"

namespace gv {
class GameObject;
class TilemapLayer;
}  // namespace gv

class LevelBackdrop {
public:
    static constexpr const char* kObjectName = "Backdrop";
    static constexpr const char* kLayerName = "Backdrop";
    static constexpr const char* kTowerBrush = "BackdropTower";
    static constexpr const char* kGantryBrush = "BackdropGantry";
    // Half the view the camera shows at most, in cells, and a margin beyond it.
    static constexpr gv::Vec2 kHalfView{12.5f, 7.0f};
    static constexpr float kMarginCells = 4.0f;

    // A child of `level` with the backdrop drawn in the theme, over the ground layer's extent.
    static gv::GameObject* Build(gv::GameObject& level, const gv::TilemapLayer& ground,
                                 const LevelTheme& theme, const LevelThemes::Backdrop& settings);
};
