/*
 * Keeps a list of enabled cameras, from which Main picks one, and computes the view transform.
 */
#include "engine/Render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"

namespace gv {

namespace {
std::vector<Camera*>& EnabledCameras() {
    // One list serves all worlds, so Main has to filter by world.
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::Reflect(Reflector& r) {
    r.Field("orthographicSize", m_orthographicSize);
    r.Field("backgroundColor", m_backgroundColor);
    // Loaded data bypasses SetOrthographicSize, so the positive-size rule is enforced again here;
    // View divides by this value.
    if (r.IsReading() && m_orthographicSize <= 0.0f) m_orthographicSize = kDefaultOrthographicSize;
}

Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    // Harmless when the camera is not listed, which lets the destructor call it again.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::Main(const World& world) {
    for (Camera* camera : EnabledCameras()) {
        if (&camera->world() == &world) return camera;
    }
    return nullptr;
}

ViewTransform Camera::View(Vec2i screenPixels) const {
    ViewTransform view;
    const Vec3 p = transform().position();
    view.center = {p.x, p.y};
    view.screenSize = {static_cast<float>(screenPixels.x), static_cast<float>(screenPixels.y)};
    // A size of 7 shows 14 units of height, so a 1080-pixel screen gets about 77.1 pixels per
    // unit.
    view.pixelsPerUnit = view.screenSize.y / (2.0f * m_orthographicSize);
    return view;
}

}  // namespace gv
