#pragma once
// The orthographic camera: it looks at its object's position; the orthographic size is half the view
// height in world units (one unit is one tile cell), the width follows the screen's aspect.

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"

namespace gv {

// How world units land on a screen of a given size for one camera position.
struct ViewTransform {
    Vec2 center;               // world point at the middle of the screen
    float pixelsPerUnit = 1;   // screen pixels per world unit
    Vec2 screenSize;           // pixels

    Vec2 WorldToScreen(Vec2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + screenSize.x * 0.5f,
                screenSize.y * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        return {(screen.x - screenSize.x * 0.5f) / pixelsPerUnit + center.x,
                (screenSize.y * 0.5f - screen.y) / pixelsPerUnit + center.y};
    }
    // The world rectangle the screen shows: bottom-left and top-right corners.
    Vec2 worldMin() const { return ScreenToWorld({0, screenSize.y}); }
    Vec2 worldMax() const { return ScreenToWorld({screenSize.x, 0}); }
};

class Camera : public Component {
    GV_COMPONENT(Camera)
public:
    static constexpr float kDefaultOrthographicSize = 7.0f;

    ~Camera() override;
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera of the world, or none.
    static Camera* Main(const World& world);

    float orthographicSize() const { return m_orthographicSize; }
    // Sizes at or below zero are refused (the view would have no height).
    void SetOrthographicSize(float halfHeightUnits) {
        if (halfHeightUnits > 0.0f) m_orthographicSize = halfHeightUnits;
    }
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color c) { m_backgroundColor = c; }

    ViewTransform View(Vec2i screenPixels) const;
    Vec2 WorldToScreenPoint(Vec2 world, Vec2i screenPixels) const { return View(screenPixels).WorldToScreen(world); }
    Vec2 ScreenToWorldPoint(Vec2 screen, Vec2i screenPixels) const { return View(screenPixels).ScreenToWorld(screen); }

private:
    float m_orthographicSize = kDefaultOrthographicSize;
    Color m_backgroundColor = Color::FromHex(0x0E1014);
};

}  // namespace gv
