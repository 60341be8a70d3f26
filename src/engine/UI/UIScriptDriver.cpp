/*
 * Turns an input script's requests into pointer events and report entries. BeforeFrame has to run
 * ahead of the interface's input stage for a tap to count in that frame; AfterFrameDrawn runs once
 * the frame's layout is final.
 */
#include "engine/UI/UIScriptDriver.h"

#include "engine/Core/Log.h"
#include "engine/Input/InputScript.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Platform/RunReport.h"
#include "engine/UI/InterfaceReport.h"
#include "engine/UI/UISystem.h"

namespace gv {

namespace {

void Touch(VirtualInput& input, PointerPhase phase, Vec2 at) {
    PointerEvent pointer;
    pointer.fingerId = PointerEvent::kMouseFinger;
    pointer.phase = phase;
    pointer.positionPixels = at;
    input.AddPointerEvent(pointer);
}

}  // namespace

void UIScriptDriver::BeforeFrame(const std::vector<const InputScriptEvent*>& requests, VirtualInput& input) {
    // The lift goes in ahead of new taps, so the finger is up again before it can be pressed
    // elsewhere.
    if (m_pendingLift) {
        Touch(input, PointerPhase::Up, *m_pendingLift);
        m_pendingLift.reset();
    }
    for (const InputScriptEvent* request : requests) {
        if (request->kind != InputScriptEvent::Kind::Tap) continue;
        const UISystem* ui = UISystem::Current();
        // With no live interface there is no target, and the tap ends in the same error as an
        // unknown label.
        std::optional<InterfaceReport::TapTarget> target = ui ? InterfaceReport::FindTapTarget(*ui, request->name) : std::nullopt;
        if (!target) {
            Log::Error("UIScriptDriver::tap (line " + std::to_string(request->line) + "): nothing visible and interactable shows '" +
                       request->name + "'");
            continue;
        }
        Touch(input, PointerPhase::Down, target->centerReferencePixels);
        // Keeps the position, so the lift lands where the press did even if the element moves
        // meanwhile.
        m_pendingLift = target->centerReferencePixels;
    }
}

void UIScriptDriver::AfterFrameDrawn(const std::vector<const InputScriptEvent*>& requests) {
    for (const InputScriptEvent* request : requests) {
        if (request->kind != InputScriptEvent::Kind::Ui) continue;
        const UISystem* ui = UISystem::Current();
        // Without an interface an empty array is still reported.
        RunReport::ReportUi(ui ? InterfaceReport::Describe(*ui) : nlohmann::json::array());
    }
}

}  // namespace gv
