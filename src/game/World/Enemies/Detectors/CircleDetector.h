#pragma once
// Sees every target within a radius that nothing of the obstacle layers hides.

#include <vector>

#include "game/World/Enemies/Detectors/DetectorBase.h"

namespace gv {
class Collider2D;
}

class CircleDetector : public DetectorBase {
    GV_COMPONENT(CircleDetector)
public:
    void Reflect(gv::Reflector& r) override;

    float radius = 0.0f;  // world units, set in the scene

protected:
    void DetectIteration(std::vector<gv::Ref<gv::Body>>& targets) override;

private:
    std::vector<gv::Collider2D*> m_overlaps;  // reused by every search
};
