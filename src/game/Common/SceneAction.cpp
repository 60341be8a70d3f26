/*
 * Resolves a target object and runs on it the one call named by its text. IsKnownCall goes by
 * kCalls while Invoke has its own chain of names, so a new call must be added to both.
 */
#include "game/Common/SceneAction.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/World/Environment/Scoreboard.h"

void SceneAction::Reflect(gv::Reflector& r) {
    r.Field("target", target);
    r.Field("call", call);
}

bool SceneAction::IsKnownCall(const std::string& name) {
    for (const char* known : kCalls) {
        if (name == known) return true;
    }
    return false;
}

void SceneAction::Invoke(bool value) const {
    gv::GameObject* object = target.Get();
    if (!object) return;
    if (call == "Increase") {
        // The value plays no part here, and a target without a Scoreboard is left alone.
        if (Scoreboard* board = object->GetComponent<Scoreboard>()) board->Increase();
    } else if (call == "SetActive") {
        object->SetActive(value);
    } else if (call == "SetInactive") {
        object->SetActive(!value);
    }
}

void SceneAction::InvokeAll(const std::vector<SceneAction>& actions, bool value) {
    for (const SceneAction& action : actions) action.Invoke(value);
}
