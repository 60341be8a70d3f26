#pragma once
// The on-screen pointer toward the exit (the object tagged "Finish"): while the exit is inside the
// pointer's area the arrow sits on it, turned upside down; otherwise it slides along the area's edge
// to the point nearest the exit and points at it. The area is the component's own interface
// rectangle; the level overlay switches the pointer on once the player has earned the help.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"
#include "engine/UI/RectTransform.h"

class ExitMarker : public gv::Component {
    GV_COMPONENT(ExitMarker)
public:
    // The arrow's turn when it sits on the exit: upside down, pointing at it from above.
    static constexpr float kOnExitRotationDegrees = -180.0f;

    struct Placement {
        gv::Vec2 position;
        float rotationDegrees = 0.0f;  // about the view axis; 0 points up
    };

    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void Update() override;

    // Where the arrow goes for an area spanned by its lower-left and upper-right corners (world
    // units); `path` receives the area's outline when the exit lies outside.
    static Placement Place(gv::Vec2 lowerLeft, gv::Vec2 upperRight, gv::Vec2 exit,
                           std::vector<gv::Vec3>& path);

    gv::Ref<gv::RectTransform> marker;
    gv::Ref<gv::GameObject> exit;

private:
    gv::Ref<gv::RectTransform> rectTransform;
    std::vector<gv::Vec3> path;
};
