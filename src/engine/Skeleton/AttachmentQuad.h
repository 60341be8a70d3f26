#pragma once
// Where an attachment's picture lies: its rectangle, centred on its offset and turned by its own
// rotation in the bone's space, carried into the skeleton's space by the bone. World and interface
// renderers of rigs share it.

#include <cmath>
#include <numbers>

#include "engine/Skeleton/Skeleton.h"

namespace gv {

// Corners in the order bottom left, bottom right, top right, top left (y up).
inline void AttachmentCorners(const Bone& bone, const Attachment& attachment, Vec2 corners[4]) {
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(attachment.rotationDegrees * kRadiansPerDegree);
    const float s = std::sin(attachment.rotationDegrees * kRadiansPerDegree);
    const float hw = attachment.width * 0.5f, hh = attachment.height * 0.5f;
    const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int k = 0; k < 4; ++k) {
        const Vec2 turned{local[k].x * c - local[k].y * s, local[k].x * s + local[k].y * c};
        corners[k] = bone.LocalToWorld(attachment.offset + turned);
    }
}

}  // namespace gv
