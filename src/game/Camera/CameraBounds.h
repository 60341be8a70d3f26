#pragma once
// Keeps the view inside the level: after the camera has followed its target, its centre is clamped
// so that the view never shows beyond the area (set in the scene, or fitted to a built level). When
// the view is larger than the area in one direction it settles on one edge of the allowed range.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/Camera.h"

class CameraBounds : public gv::Component {
    GV_COMPONENT(CameraBounds)
public:
    // When nothing is drawn (tests, tools), the view has the reference screen's shape.
    static constexpr float kReferenceAspect = 1920.0f / 1080.0f;

    // A rectangle by its centre and its size, world units.
    struct Area {
        gv::Vec2 center;
        gv::Vec2 size{10.0f, 10.0f};
        void Reflect(gv::Reflector& r);
    };

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;
    int ExecutionOrder() const override;

    // Recomputes the allowed range of the camera centre from the area and the current view.
    void CalculateBounds();
    // The camera's width over its height: the drawn screen's, else the reference.
    static float AspectRatio();

    Area bounds;
    gv::Vec2 minCamera;
    gv::Vec2 maxCamera;

private:
    gv::Ref<gv::Camera> m_camera;
};
