#pragma once
// The frame-time line in a corner: "Fps: 16.7 ms (60 fps)", from the real frame time smoothed over
// about ten frames. One per scene.

#include <map>
#include <string>

#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"
#include "game/Singletons/SceneSingleton.h"

class FPSDisplay : public SceneSingleton<FPSDisplay> {
    GV_COMPONENT(FPSDisplay)
public:
    // How much of each new frame time goes into the smoothed one.
    static constexpr float kSmoothing = 0.1f;

    void Awake() override;
    void Update() override;

    // The entry "Fps" for a smoothed frame time, as shown.
    static std::string FormatFrameTime(float seconds);

    gv::Ref<gv::Text> textUI;
    float deltaTime = 0.0f;
    std::map<std::string, std::string> strings;

private:
    std::string m_line;  // reused every frame, so the display allocates nothing once it runs
};
