/*
 * Hands the whole motion to one endless linear tween, so no Update is needed.
 */
#include "game/UI/Rotator.h"

#include "engine/Tween/Tweens.h"

void Rotator::Start() {
    gv::Tweens::RotateLocal(transform(), kTurnDegrees, kTurnSeconds)
        .SetRelative()
        .SetEase(gv::Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);
}
