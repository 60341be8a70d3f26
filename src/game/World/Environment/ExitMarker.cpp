/*
 * Keeps an arrow over the level's exit while the exit is in view, and at the nearest edge of the
 * area, pointing to it, when it is not. Each Update turns the area's screen rectangle into world
 * corners, lets Place choose a world position and angle, and converts the position back to canvas
 * units. Place works on its arguments alone, with the outline buffer lent by the caller.
 */
#include "game/World/Environment/ExitMarker.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/UI/UICanvas.h"
#include "game/World/Environment/Exit.h"

namespace {

// Points of the outline of the area: the four corners and the first one again.
constexpr size_t kOutlinePoints = 5;

// Projects the point onto the line and clamps the result to the segment: from (0, 0) to (10, 0),
// the point (14, 3) gives t = 1.4, cut to 1, hence (10, 0).
gv::Vec2 NearestOnSegment(gv::Vec2 from, gv::Vec2 to, gv::Vec2 point) {
    const gv::Vec2 segment = to - from;
    const float lengthSquared = segment.SqrLength();
    // A segment of no length would divide by zero below.
    if (lengthSquared == 0.0f) return from;
    float t = ((point.x - from.x) * segment.x + (point.y - from.y) * segment.y) / lengthSquared;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return from + segment * t;
}

}  // namespace

void ExitMarker::Reflect(gv::Reflector& r) {
    r.Field("marker", marker);
}

void ExitMarker::Start() {
    rectTransform = gameObject().GetComponent<gv::RectTransform>();
    // Looked up once; if there is no such object, Update leaves the arrow untouched.
    exit = world().FindWithTag(Exit::kFinishTag);
    // Place clears and refills this on each call, so the room reserved here spares allocations
    // during play.
    path.reserve(kOutlinePoints);
}

ExitMarker::Placement ExitMarker::Place(gv::Vec2 lowerLeft, gv::Vec2 upperRight, gv::Vec2 exitPosition,
                                        std::vector<gv::Vec3>& outline) {
    // The border counts as inside, so an exit that gets past this test has a real distance, and
    // thus a direction, from the outline.
    if (exitPosition.x >= lowerLeft.x && exitPosition.x <= upperRight.x && exitPosition.y >= lowerLeft.y &&
        exitPosition.y <= upperRight.y) {
        return {exitPosition, kOnExitRotationDegrees};
    }
    outline.clear();
    outline.push_back({lowerLeft.x, lowerLeft.y, 0.0f});
    outline.push_back({lowerLeft.x, upperRight.y, 0.0f});
    outline.push_back({upperRight.x, upperRight.y, 0.0f});
    outline.push_back({upperRight.x, lowerLeft.y, 0.0f});
    outline.push_back({lowerLeft.x, lowerLeft.y, 0.0f});

    gv::Vec2 nearest = outline[0].XY();
    // Any finite distance beats this, so the first edge always supplies a candidate.
    float nearestDistanceSquared = std::numeric_limits<float>::infinity();
    for (size_t i = 1; i < outline.size(); ++i) {
        const gv::Vec2 candidate = NearestOnSegment(outline[i - 1].XY(), outline[i].XY(), exitPosition);
        const float distanceSquared = (exitPosition - candidate).SqrLength();
        if (distanceSquared < nearestDistanceSquared) {
            nearestDistanceSquared = distanceSquared;
            nearest = candidate;
        }
    }
    // For an area from (0, 0) to (10, 6) and an exit at (14, 3), the nearest point is (10, 3) and
    // toExit is (4, 0). The angle is 0 - 90 = -90, which turns the arrow from up to right.
    const gv::Vec2 toExit = exitPosition - nearest;
    // Up (0°) turned counter-clockwise until it points along toExit.
    const float degrees = std::atan2(toExit.y, toExit.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    return {nearest, degrees};
}

void ExitMarker::Update() {
    gv::RectTransform* area = rectTransform.Get();
    gv::RectTransform* arrow = marker.Get();
    gv::GameObject* finish = exit.Get();
    if (!area || !arrow || !finish) return;
    const gv::Camera* camera = gv::Camera::Main(world());
    const gv::UICanvas* canvas = gameObject().GetComponentInParent<gv::UICanvas>();
    if (!camera || !canvas) return;

    // The area on screen (pixels, y down), as world corners.
    const gv::Vec2i screen = canvas->screenPixels();
    const gv::ViewTransform view = camera->View(screen);
    const gv::UIRect& rect = area->screenRect();
    // Screen y grows downward, so the lower corner takes the rectangle's y plus its height, and
    // the upper one takes y alone.
    const gv::Vec2 lowerLeft = view.ScreenToWorld({rect.x, rect.y + rect.height});
    const gv::Vec2 upperRight = view.ScreenToWorld({rect.x + rect.width, rect.y});

    const Placement placement = Place(lowerLeft, upperRight, finish->transform().position().XY(), path);

    // Back to the arrow's place inside the area, in canvas units from the area's top left.
    const float pixelsPerUnit = canvas->ScaleFactorFor(screen);
    // The factor is divided by below.
    if (pixelsPerUnit <= 0.0f) return;
    const gv::Vec2 onScreen = view.WorldToScreen(placement.position);
    // With both anchors on one corner, the anchored position is an offset from that corner and
    // does not stretch with the area.
    arrow->anchorMin = arrow->anchorMax = {0.0f, 0.0f};
    // At 2 pixels per unit, a point 100 pixels right of the area's left edge lands at x = 50.
    arrow->anchoredPosition = (onScreen - rect.min()) * (1.0f / pixelsPerUnit);
    arrow->transform().SetLocalRotation(placement.rotationDegrees);
}
