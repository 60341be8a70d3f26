/*
 * Picks a target alpha from the last input device each frame, steps the current alpha towards it
 * and copies the result to the child controls.
 */
#include "game/UI/ControlsAutoHide.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/UISystem.h"

void ControlsAutoHide::Update() {
    const gv::UISystem* ui = gv::UISystem::Current();
    const gv::InputDevice device = (ui ? ui->input() : gv::VirtualInput::Shared()).lastDevice();
    m_showing = device != gv::InputDevice::Keyboard && device != gv::InputDevice::Controller;
    const float target = m_showing ? 1.0f : 0.0f;
    // Exact comparison works because min and max below clamp to the target itself, so a finished
    // fade stops touching the children.
    if (m_alpha == target) return;
    // Unscaled time keeps the fade running while the game is paused; a 0.05 s frame moves alpha by
    // 0.25.
    const float step = gv::Time::UnscaledDeltaTime() / kFadeSeconds;
    m_alpha = m_alpha < target ? std::min(target, m_alpha + step) : std::max(target, m_alpha - step);
    for (gv::Transform* child : transform().children()) {
        if (auto* group = child->gameObject().GetComponent<gv::CanvasGroup>()) group->alpha = m_alpha;
    }
}
