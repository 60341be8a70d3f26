/*
 * Keeps the active scene name, the unload listeners and the objects marked to outlive scene loads
 * in one process-wide state, reached through State(). NotifySceneUnloaded calls the listeners in
 * the order they were added.
 */
#include "game/Common/SceneServices.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Core/Ref.h"

namespace {

struct SceneServicesState {
    std::string activeSceneName;
    std::vector<std::pair<int, SceneServices::SceneUnloadedListener>> unloadedListeners;
    int nextListenerId = 1;
    std::vector<gv::Ref<gv::GameObject>> survivors;
};

SceneServicesState& State() {
    static SceneServicesState state;
    return state;
}

}  // namespace

std::string SceneServices::ActiveSceneName() { return State().activeSceneName; }

int SceneServices::AddSceneUnloadedListener(SceneUnloadedListener listener) {
    SceneServicesState& state = State();
    // The entry takes the current id, and the return gives out that same number before stepping
    // on: the first listener gets 1, the second 2. Removing a listener does not free its id for
    // the next one.
    state.unloadedListeners.emplace_back(state.nextListenerId, std::move(listener));
    return state.nextListenerId++;
}

void SceneServices::RemoveSceneUnloadedListener(int id) {
    auto& listeners = State().unloadedListeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void SceneServices::DontDestroyOnLoad(gv::GameObject& object) {
    auto& survivors = State().survivors;
    // Empty references are pruned at each marking, so they do not pile up; the test below then
    // keeps an object from being listed twice.
    std::erase_if(survivors, [](const gv::Ref<gv::GameObject>& ref) { return ref.IsNone(); });
    if (!SurvivesSceneLoads(object)) survivors.emplace_back(&object);
}

bool SceneServices::SurvivesSceneLoads(const gv::GameObject& object) {
    const auto& survivors = State().survivors;
    // Compares addresses, so only the marked object itself matches; its parents and children are
    // not looked at.
    return std::any_of(survivors.begin(), survivors.end(),
                       [&](const gv::Ref<gv::GameObject>& ref) { return ref.Get() == &object; });
}

gv::GameObject* SceneServices::InstantiateResource(std::string_view) { return nullptr; }

void SceneServices::ConnectToSceneManager() {}

void SceneServices::SetActiveSceneName(std::string name) { State().activeSceneName = std::move(name); }

void SceneServices::NotifySceneUnloaded(std::string_view sceneName) {
    // Copy: a listener may remove itself while being told.
    auto listeners = State().unloadedListeners;
    // Walking the copy means that a listener removed by an earlier one during this notice is still
    // called, and one added meanwhile waits for the next notice.
    for (const auto& entry : listeners) entry.second(sceneName);
}
