#pragma once
// What answers the input script's `tap` and `ui` lines: only the interface knows where a labelled
// button is and what is on screen. The application hands each frame's lines to the installed hook.

#include <vector>

namespace gv {

struct InputScriptEvent;
class VirtualInput;

class InterfaceScriptHook {
public:
    virtual ~InterfaceScriptHook() = default;
    // Before the frame's input is resolved, every frame (a tap's finger lifts on the next one): the
    // frame's `tap` and `ui` lines; taps put their touches into `input`.
    virtual void BeforeFrame(const std::vector<const InputScriptEvent*>& requests, VirtualInput& input) = 0;
    // Once the frame is drawn: the same lines, for the `ui` reports of what the frame showed.
    virtual void AfterFrameDrawn(const std::vector<const InputScriptEvent*>& requests) = 0;
};

}  // namespace gv
