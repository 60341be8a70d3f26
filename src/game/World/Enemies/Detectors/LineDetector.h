#pragma once
// Feels every target that crosses a segment: a tripwire. It has no line-of-sight test, so walls
// between the detector and the segment do not matter.

#include <vector>

#include "engine/Math/Vec2.h"
#include "engine/Physics/RaycastHit2D.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"

class LineDetector : public DetectorBase {
    GV_COMPONENT(LineDetector)
public:
    void Reflect(gv::Reflector& r) override;

    gv::Vec2 start{0.0f, -1.0f};
    gv::Vec2 end{0.0f, 1.0f};
    // True: start and end are world positions; false: points of the object's own frame.
    bool worldSpace = true;

protected:
    void DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) override;

private:
    std::vector<gv::RaycastHit2D> m_hits;
};
