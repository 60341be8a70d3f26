#pragma once
// The full-screen distortion on the camera: while enabled, every drawn frame goes to the screen
// through the renderer's full-screen pass with the aberration and vignette strengths of its settings
// asset. Without a shader named, it does nothing; where the device has no full-screen effects (no
// renderer) it switches itself off on its first frame. Switching it off clears the pass at once.

#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "game/Camera/DistortionSettings.h"

namespace gv {
class Renderer;
}

class Distortion : public gv::Component {
    GV_COMPONENT(Distortion)
public:
    // The one full-screen shader the renderer has: colour split and vignette.
    static constexpr std::string_view kShader = "fullscreen/distortion";

    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Whether the device draws full-screen effects at all.
    static bool DeviceSupportsEffects();
    // The pass is set up (the "material" lives) while enabled and drawing.
    bool materialBuilt() const { return m_material != nullptr; }

    std::string distortionShader;
    DistortionSettings distortionSettings;

private:
    gv::Renderer* m_material = nullptr;
};
