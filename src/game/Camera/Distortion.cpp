/*
 * Copies two strengths into the renderer's full-screen pass on each late update and zeroes them
 * when the component is disabled. LateUpdate remembers the renderer it wrote to, and OnDisable
 * uses that pointer to decide whether there is a pass to clear.
 */
#include "game/Camera/Distortion.h"

#include "engine/Core/Reflector.h"
#include "engine/Render/Renderer.h"
#include "game/Common/GVDebug.h"

void Distortion::Reflect(gv::Reflector& r) {
    r.Field("distortionShader", distortionShader);
    r.Field("distortionSettings", distortionSettings);
    if (r.IsReading()) {
        // An empty name passes, because LateUpdate takes it as no effect; any other name but
        // kShader fails the load.
        r.CheckAfterLoad("distortionShader", [this](const gv::FieldReader& site) {
            if (!distortionShader.empty() && distortionShader != kShader)
                site.Fail("unknown full-screen shader '" + distortionShader + "' (the renderer has '" +
                          std::string(kShader) + "')");
        });
    }
}

bool Distortion::DeviceSupportsEffects() {
    return gv::Renderer::Active() != nullptr;
}

void Distortion::Start() {
    if (!DeviceSupportsEffects()) SetEnabled(false);
}

void Distortion::LateUpdate() {
    if (distortionShader.empty()) return;
    gv::Renderer* renderer = gv::Renderer::Active();
    if (!renderer) return;
    // Set only after both early returns, so materialBuilt stays false until strengths have really
    // been sent.
    m_material = renderer;
    renderer->SetPassParameter(gv::Renderer::kAberration, distortionSettings.aberrationIntensity);
    renderer->SetPassParameter(gv::Renderer::kVignette, distortionSettings.vignetteIntensity);
}

void Distortion::OnDisable() {
    // The renderer may have gone with its window; only the one still drawing is told.
    if (m_material && m_material == gv::Renderer::Active()) {
        m_material->SetPassParameter(gv::Renderer::kAberration, 0.0f);
        m_material->SetPassParameter(gv::Renderer::kVignette, 0.0f);
    }
    m_material = nullptr;
}
