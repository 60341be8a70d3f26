/*
 * Either starts a clip through the animation's own playback or samples it frame by frame from a
 * coroutine that counts unscaled time.
 */
#include "game/Extensions/AnimationExtensions.h"

#include <algorithm>

#include "engine/Core/RoutineWaits.h"
#include "engine/Core/Time.h"

gv::Routine AnimationExtensions::Play(gv::Ref<gv::Animation> animation, std::string clipName, bool useTimeScale,
                                      std::function<void()> onComplete) {
    if (!animation) co_return;
    if (useTimeScale) {
        animation->Play(clipName);
        co_return;
    }
    // An unknown clip ends the routine without calling onComplete.
    if (!animation->Select(clipName)) co_return;
    // The lower bound keeps progress / length from dividing by zero.
    const float length = std::max(animation->current()->length, 1e-4f);
    float progress = 0.0f;
    while (true) {
        co_await gv::EndOfFrame();
        // The animation may have been destroyed during the wait, so it is tested again each frame.
        if (!animation) co_return;
        progress += gv::Time::UnscaledDeltaTime();
        if (progress >= length) {
            if (animation->current()->loop) {
                progress = 0.0f;
            } else {
                // Progress usually overshoots the length, so the exact last pose is set before
                // stopping.
                animation->SetNormalizedTime(1.0f);
                animation->Sample();
                animation->Stop();
                break;
            }
        }
        animation->SetNormalizedTime(progress / length);
        animation->Sample();
    }
    co_await gv::NextFrame();
    if (onComplete) onComplete();
}
