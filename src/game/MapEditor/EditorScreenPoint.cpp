/*
 * Scales reference pixels to the canvas' screen size, each axis by its own factor, and flips y to
 * point up. World builds on that result and hands it to the camera.
 */
#include "game/MapEditor/EditorScreenPoint.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/UI/UICanvas.h"
#include "engine/UI/UISystem.h"

gv::Vec2i EditorScreenPoint::ScreenPixels(const gv::GameObject& element) {
    const auto* canvas = element.GetComponentInParent<gv::UICanvas>();
    return canvas ? canvas->screenPixels() : gv::UISystem::kDefaultScreenPixels;
}

gv::Vec2 EditorScreenPoint::ScreenUp(const gv::GameObject& element, gv::Vec2 referencePixels) {
    const gv::Vec2i screen = ScreenPixels(element);
    const gv::Vec2 scale{static_cast<float>(screen.x) / gv::UICanvas::kReferenceWidthPixels,
                         static_cast<float>(screen.y) / gv::UICanvas::kReferenceHeightPixels};
    return {referencePixels.x * scale.x, static_cast<float>(screen.y) - referencePixels.y * scale.y};
}

gv::Vec2 EditorScreenPoint::World(const gv::GameObject& element, const gv::Camera& camera, gv::Vec2 referencePixels) {
    const gv::Vec2i screen = ScreenPixels(element);
    const gv::Vec2 up = ScreenUp(element, referencePixels);
    // The camera is given y measured from the top, so the flip is undone here: on a screen 1000
    // high, a point 300 down is 700 in ScreenUp and 300 again here.
    return camera.ScreenToWorldPoint({up.x, static_cast<float>(screen.y) - up.y}, screen);
}
