#include "game/World/Environment/Fun.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"
#include "engine/Tween/Tweens.h"

namespace {
// Just short of a whole turn, so the tween's end and the next loop's start are different frames.
constexpr float kTurnDegrees = -359.0f;
}  // namespace

void Fun::Reflect(gv::Reflector& r) { r.Field("m_rotationTime", m_rotationTime); }

void Fun::Start() {
    gv::Tweens::RotateLocal(transform(), kTurnDegrees, m_rotationTime)
        .SetRelative()
        .SetEase(gv::Ease::Linear)
        .SetLoops(-1, gv::LoopType::Restart);
}
