#pragma once
// Pointer positions on the editor's surface: the interface's reference pixels (origin top left)
// turned into screen pixels of the canvas' layout and into world positions under a camera.

#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"

namespace gv {
class Camera;
class GameObject;
}  // namespace gv

class EditorScreenPoint {
public:
    // The screen the canvas above `element` was laid out for (the default screen without one).
    static gv::Vec2i ScreenPixels(const gv::GameObject& element);
    // Screen pixels with the origin at the bottom left, y up, as the view's formulas take them.
    static gv::Vec2 ScreenUp(const gv::GameObject& element, gv::Vec2 referencePixels);
    static gv::Vec2 World(const gv::GameObject& element, const gv::Camera& camera, gv::Vec2 referencePixels);
};
