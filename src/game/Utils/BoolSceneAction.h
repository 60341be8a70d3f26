#pragma once
// A list of actions taking one bool, partly wired in the scene and partly added by code, called in
// order. Scene files list the wired calls under "calls": each names a target object and what the
// bool does to it, e.g. {"calls": [{"target": "Lock/Icon", "action": "SetActive"}]}.

#include <functional>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Reflector.h"

class BoolSceneAction {
public:
    enum class Action {
        SetActive,  // the target object is active exactly when the bool is true
    };

    struct SceneCall {
        gv::Ref<gv::GameObject> target;
        Action action = Action::SetActive;

        void Reflect(gv::Reflector& r) {
            r.Field("target", target);
            r.Field("action", action);
        }
    };

    void AddListener(std::function<void(bool)> listener) { m_listeners.push_back(std::move(listener)); }
    void AddSceneCall(SceneCall call) { m_sceneCalls.push_back(call); }
    // Scene calls first (in their listed order), then the listeners added by code. Calls whose target
    // is gone are skipped.
    void Invoke(bool value);

    void Reflect(gv::Reflector& r) { r.Field("calls", m_sceneCalls); }

private:
    std::vector<SceneCall> m_sceneCalls;
    std::vector<std::function<void(bool)>> m_listeners;
};

GV_ENUM_NAMES(BoolSceneAction::Action, "SetActive");
