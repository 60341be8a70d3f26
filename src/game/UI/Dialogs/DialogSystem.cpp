#include "game/UI/Dialogs/DialogSystem.h"

#include "engine/Core/EndOfFrame.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

void DialogSystem::Reflect(gv::Reflector& r) { r.Field("dialogs", dialogs); }

void DialogSystem::Awake() {
    m_deferred.reserve(8);
    m_running.reserve(8);
    StartRoutine(RunDeferred(), "deferred");
}

void DialogSystem::Start() {
    m_sceneChangedSubscription =
        world().scenes().activeSceneChanged.Subscribe([this](const gv::Scene&, const gv::Scene&) { OnActiveSceneChanged(); });
}

void DialogSystem::OnDestroy() { world().scenes().activeSceneChanged.Unsubscribe(m_sceneChangedSubscription); }

Dialog* DialogSystem::GetDialog(std::string_view name) const {
    for (const gv::Ref<Dialog>& ref : dialogs) {
        Dialog* dialog = ref.Get();
        if (dialog && dialog->gameObject().name() == name) return dialog;
    }
    return nullptr;
}

void DialogSystem::Defer(std::function<void()> action) {
    DialogSystem* system = Instance();
    if (!system || system->IsDestroying() || !system->gameObject().activeInHierarchy()) {
        action();
        return;
    }
    system->m_deferred.push_back(std::move(action));
}

gv::Routine DialogSystem::RunDeferred() {
    while (true) {
        co_await gv::EndOfFrame();
        // Actions may defer others (a dialog closing opens the next): those wait for the next frame.
        m_running.swap(m_deferred);
        for (auto& action : m_running) action();
        m_running.clear();
    }
}

void DialogSystem::OnActiveSceneChanged() {
    for (const gv::Ref<Dialog>& ref : dialogs) {
        if (Dialog* dialog = ref.Get(); dialog && dialog->IsActive()) dialog->HideImmediately();
    }
    // A scene starts at normal speed: a level left from a paused dialog (its results scene loads at
    // once) must not begin with its time stopped.
    gv::Time::SetTimeScale(1.0f);
}
