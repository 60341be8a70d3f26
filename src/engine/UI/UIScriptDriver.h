#pragma once
// Answers the input script's `tap LABEL` and `ui` lines for the running interface: a tap finds its
// element where the player sees it and touches its centre (finger 0 down this frame, up the next);
// `ui` writes what the frame showed to the run report. A label that names nothing on screen is an
// error line of the log, and the run goes on.

#include <optional>
#include <vector>

#include "engine/Input/InterfaceScriptHook.h"
#include "engine/Math/Vec2.h"

namespace gv {

class UIScriptDriver final : public InterfaceScriptHook {
public:
    void BeforeFrame(const std::vector<const InputScriptEvent*>& requests, VirtualInput& input) override;
    void AfterFrameDrawn(const std::vector<const InputScriptEvent*>& requests) override;

private:
    // Where the last tap's finger lifts on the next frame.
    std::optional<Vec2> m_pendingLift;
};

}  // namespace gv
