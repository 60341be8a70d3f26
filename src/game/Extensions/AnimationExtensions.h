#pragma once
// Plays a transform clip either on game time, or by hand on real time so that it keeps moving while
// the game is paused (time scale 0).

#include <functional>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Core/Routine.h"

class AnimationExtensions {
public:
    // A routine: with useTimeScale it starts the clip and ends. Otherwise it starts the clip and at the
    // end of every frame advances it by the real time that passed, samples it, and at the clip's end
    // restarts a looping clip or stops; one frame after a clip stops, onComplete (if given) is called.
    static gv::Routine Play(gv::Ref<gv::Animation> animation, std::string clipName, bool useTimeScale,
                            std::function<void()> onComplete = {});
};
