#pragma once
// Sees the first target along one ray from the object, if nothing of the obstacle layers hides it.
// The ray's direction is in the object's frame, so it turns and mirrors with the object.

#include <vector>

#include "engine/Math/Vec2.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"

class RayDetector : public DetectorBase {
    GV_COMPONENT(RayDetector)
public:
    void Reflect(gv::Reflector& r) override;

    float length = 0.0f;       // world units, set in the scene
    gv::Vec2 direction{1, 0};  // set in the scene

protected:
    void DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) override;
};
