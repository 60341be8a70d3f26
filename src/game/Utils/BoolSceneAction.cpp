#include "game/Utils/BoolSceneAction.h"

void BoolSceneAction::Invoke(bool value) {
    for (const SceneCall& call : m_sceneCalls) {
        gv::GameObject* target = call.target.Get();
        if (!target) continue;
        switch (call.action) {
            case Action::SetActive: target->SetActive(value); break;
        }
    }
    // By index: a listener may add another, which then hears this call too.
    for (size_t i = 0; i < m_listeners.size(); ++i) m_listeners[i](value);
}
