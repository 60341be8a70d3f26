#pragma once
// What the core services need from the engine's scene layer, in one place: the active scene's name,
// the scene-unloaded notice, objects that survive scene loads, and object templates stored in the
// resources by name.
//
// Until the engine's scene manager exists these are kept here: the active scene name and the
// unloaded notice are fed through SetActiveSceneName and NotifySceneUnloaded, "survives loads" is a
// mark on the object, and no resource template is found. ConnectToSceneManager is where the engine
// notices get wired in.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Core/GameObject.h"

class SceneServices {
public:
    using SceneUnloadedListener = std::function<void(std::string_view sceneName)>;

    static std::string ActiveSceneName();
    // Returns an id for RemoveSceneUnloadedListener.
    static int AddSceneUnloadedListener(SceneUnloadedListener listener);
    static void RemoveSceneUnloadedListener(int id);

    static void DontDestroyOnLoad(gv::GameObject& object);
    static bool SurvivesSceneLoads(const gv::GameObject& object);

    // A live copy of the object template stored in the resources under `name`, or nullptr if none.
    static gv::GameObject* InstantiateResource(std::string_view name);

    // Hooks the notices above to the engine's scene manager; safe to call more than once.
    static void ConnectToSceneManager();

    // Fed by the scene manager (and by tests).
    static void SetActiveSceneName(std::string name);
    static void NotifySceneUnloaded(std::string_view sceneName);
};
