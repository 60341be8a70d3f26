#pragma once
// One step of a list of actions wired in a scene or template: a call on a target object, run when the
// owner's moment comes (a ring scores, a shop item changes hands). The calls a scene may name:
//
//   {"target": "Hoop/Board", "call": "Increase"}   the target's Scoreboard counts one up
//   {"target": "Bonus", "call": "SetActive"}       the target is shown when the value is true,
//                                                  hidden when false (lists without a value: shown)
//   {"target": "Bonus", "call": "SetInactive"}     the reverse

#include <string>
#include <vector>

#include "engine/Core/Ref.h"

namespace gv {
class GameObject;
class Reflector;
}  // namespace gv

struct SceneAction {
    static constexpr const char* kCalls[] = {"Increase", "SetActive", "SetInactive"};

    gv::Ref<gv::GameObject> target;
    std::string call;

    void Reflect(gv::Reflector& r);
    // Nothing when the target is gone; an unknown call is logged by the owner's check.
    void Invoke(bool value) const;
    static bool IsKnownCall(const std::string& call);
    // Every step, with the value.
    static void InvokeAll(const std::vector<SceneAction>& actions, bool value);
};
