/*
 * Clamps the camera's centre once a frame to a range worked out from the area and the size of the
 * view. The range is computed anew each time, so a resized window, a changed zoom or a new area
 * takes effect in the same frame.
 */
#include "game/Camera/CameraBounds.h"

#include "engine/Core/ExecutionOrder.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/Renderer.h"

namespace {
// Accepts low above high, which std::clamp does not allow; a view larger than the area turns the
// range round that way.
float Clamped(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}
}  // namespace

void CameraBounds::Area::Reflect(gv::Reflector& r) {
    r.Field("center", center);
    r.Field("size", size);
}

void CameraBounds::Reflect(gv::Reflector& r) {
    r.Field("bounds", bounds);
}

void CameraBounds::Awake() {
    m_camera = gameObject().GetComponent<gv::Camera>();
}

int CameraBounds::ExecutionOrder() const {
    return gv::ExecutionOrder::kCameraBounds;
}

float CameraBounds::AspectRatio() {
    if (const gv::Renderer* renderer = gv::Renderer::Active(); renderer && renderer->attached()) {
        const gv::Vec2i size = renderer->outputSize();
        if (size.x > 0 && size.y > 0) return static_cast<float>(size.x) / static_cast<float>(size.y);
    }
    return kReferenceAspect;
}

void CameraBounds::CalculateBounds() {
    const gv::Camera* camera = m_camera.Get();
    const float h = camera ? camera->orthographicSize() : gv::Camera::kDefaultOrthographicSize;
    const float w = h * AspectRatio();
    const gv::Vec2 half = bounds.size * 0.5f;
    // Half the view is taken off each side. An area of 40 by 20 around (0, 0) with h 5 and a 16:9
    // screen has w about 8.89, so x runs from -11.11 to 11.11 and y from -5 to 5.
    minCamera = {bounds.center.x - half.x + w, bounds.center.y - half.y + h};
    maxCamera = {bounds.center.x + half.x - w, bounds.center.y + half.y - h};
}

void CameraBounds::LateUpdate() {
    CalculateBounds();
    gv::Vec3 position = transform().position();
    position.x = Clamped(position.x, minCamera.x, maxCamera.x);
    position.y = Clamped(position.y, minCamera.y, maxCamera.y);
    transform().SetPosition(position);
}
