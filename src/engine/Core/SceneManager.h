#pragma once
// The game's scenes: named files assets/scenes/NAME.json
//     {"name": "Menu", "version": 1, "objects": [ ...root objects as in templates... ]}
// One scene is active at a time. Loading a scene replaces it: every object of the old scene is destroyed
// except those kept with DontDestroyOnLoad (cross-scene services), then the new scene's objects wake.
//
// Loads happen at the end of the frame (FrameStage::AfterFrame), never in the middle of a frame's hooks.
// Order of a replace: objects of the new scene are built (asleep), the old scene is unloaded
// (OnDisable/OnDestroy, then sceneUnloaded), the new one becomes active (activeSceneChanged), its
// objects wake (Awake/OnEnable, with the new scene already active), then sceneLoaded. A scene that fails
// to build leaves the old one in place. Objects created while a scene is active belong to it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Notice.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoadOperation.h"

namespace gv {

class GameObject;
class World;

class SceneManager {
public:
    // The scene that holds the objects kept across loads.
    static constexpr int kSurvivorSceneHandle = -1;
    static constexpr const char* kSurvivorSceneName = "DontDestroyOnLoad";

    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of the current world.
    static SceneManager& Current();

    // Whether assets/scenes/NAME.json exists.
    static bool HasScene(std::string_view name);
    static std::string ScenePath(std::string_view name);
    // The root objects of a scene file, checked for its frame (name, version); LoadError otherwise.
    static nlohmann::json ReadSceneObjects(std::string_view sceneName, const std::string& file);

    // Replaces the active scene at the end of this frame. A missing scene file logs an error and answers
    // false; nothing changes then.
    bool LoadScene(std::string_view name);
    // Replaces it now: for start-up, tools and tests, between frames. Answers false (error logged) when
    // the scene is missing or cannot be built. Called during a frame's hooks or while other loads are under
    // way, it queues like LoadScene.
    bool LoadSceneNow(std::string_view name);
    // Loads in the background over several frames; never null. A missing scene gives an operation that
    // is done and failed at once.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    bool IsLoading() const { return !m_pending.empty(); }
    // How many objects a background load builds per frame (at least one root object each frame).
    void SetObjectsPerBackgroundSlice(size_t objects) { m_objectsPerSlice = objects > 0 ? objects : 1; }

    // The object's whole tree (from its root) survives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    const Scene& activeScene() const { return m_active; }
    const std::string& activeSceneName() const { return m_active.name; }

    Notice<const Scene&> sceneUnloaded;
    Notice<const Scene& /*old*/, const Scene& /*new*/> activeSceneChanged;
    Notice<const Scene&> sceneLoaded;

    // Used by the World.
    int HandleForNewObjects() const { return m_buildingHandle != 0 ? m_buildingHandle : m_active.handle; }
    void RunPendingLoads();

private:
    using Operation = std::shared_ptr<SceneLoadOperation>;

    // Advances the operation; true when it is finished (done or failed).
    bool Step(SceneLoadOperation& operation);
    void Read(SceneLoadOperation& operation);
    // Builds roots until `objectBudget` objects are built (at least one root); true when all are built.
    bool BuildSlice(SceneLoadOperation& operation, size_t objectBudget);
    void Activate(SceneLoadOperation& operation);
    void Fail(SceneLoadOperation& operation, const std::string& message);
    void RunNow(const Operation& operation);

    World* m_world;
    Scene m_active;
    std::vector<Operation> m_pending;
    int m_nextHandle = 1;
    int m_buildingHandle = 0;  // while a slice is built, new objects go to the scene being loaded
    size_t m_objectsPerSlice;
};

}  // namespace gv
