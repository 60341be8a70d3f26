#pragma once
// Owns every game object and runs the frame.
//
// One frame, in this order (engine systems hook into the stages):
//   1. Input                 (FrameStage::Input)
//   2. Start of components added since the last frame
//   3. as many physics steps as the accumulated game time asks; each step:
//        FixedUpdate of all components, the simulation step and its contact notices
//        (FrameStage::PhysicsStep)
//   4. Update
//   5. due delayed calls, then routines whose wait is over (then FrameStage::Routines systems)
//   6. tweens (FrameStage::Tweens)
//   7. LateUpdate
//   8. render (FrameStage::Render)
//   9. end-of-frame routines (then FrameStage::EndOfFrame systems)
//  10. removal of the objects destroyed this frame, then pending scene loads (SceneManager), then
//      FrameStage::AfterFrame systems

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace gv {

class RoutineScheduler;
class SceneManager;

enum class FrameStage { Input, PhysicsStep, Routines, Tweens, Render, EndOfFrame, AfterFrame };

// An engine subsystem that runs at fixed places of the frame (physics, input, rendering, tweens...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnStage(FrameStage stage) = 0;
    // The world is being destroyed while this system is still added to it: a system that outlives
    // its world (a renderer or tween engine declared before it) must forget it here.
    virtual void OnWorldDestroyed() {}
};

class World {
public:
    // Marks a world that holds stored objects only: it never becomes the running world, never runs a
    // frame and wakes nothing (its construction stays open).
    struct Storage {};

    World();
    explicit World(Storage);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running game (the most recently created one that still exists).
    static World& Current();
    static bool HasCurrent();

    // The new object belongs to the active scene (or to the scene being built, during a scene load).
    GameObject* CreateObject(std::string name = "GameObject");
    // Destroys at the end of this frame, or after `delaySeconds` of game time.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component, float delaySeconds = 0.0f);
    // Right away, outside the frame's iteration (scene unload, tests).
    void DestroyImmediate(GameObject* object);

    // While construction is open, added components are not woken; EndConstruction wakes everything built
    // meanwhile in creation order (templates and scenes are built whole, then come alive).
    void BeginConstruction();
    void EndConstruction();
    bool IsConstructing() const { return m_constructionDepth > 0; }
    // Wakes an object built earlier (asleep under an inactive root) with the rest at EndConstruction:
    // scenes loaded over several frames are built a slice at a time and woken together.
    void AddToConstruction(GameObject& object);

    // Routines and delayed calls of this world's components (resumed in FrameStage::Routines and
    // FrameStage::EndOfFrame).
    RoutineScheduler& routines() { return *m_routines; }
    const RoutineScheduler& routines() const { return *m_routines; }
    // Scene loading; pending loads run in FrameStage::AfterFrame.
    SceneManager& scenes() { return *m_scenes; }
    const SceneManager& scenes() const { return *m_scenes; }
    // Right away, every root object of the scene with their descendants (scene unload). Not from inside
    // the frame's hooks: only between frames or in FrameStage::AfterFrame.
    void DestroySceneObjects(int sceneHandle);
    // True while the frame runs component hooks and systems' stages before the removal of destroyed
    // objects; immediate destruction is unsafe then.
    bool IsInFrame() const { return m_inFrame; }
    // Used by the SceneManager: objects of this scene are hidden from finds while it loads (0: none).
    void SetSceneInLoading(int sceneHandle) { m_sceneInLoading = sceneHandle; }

    // Every live object, in creation order (objects being destroyed included until removed, and those of a
    // scene still loading in the background).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    // Finds look at the loaded scenes and the survivors: never at objects being destroyed, nor at a scene
    // still being built in the background.
    GameObject* FindObjectByName(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : m_objects) {
            if (!IsFindable(*object, includeInactive)) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& object : m_objects) {
            if (!IsFindable(*object, includeInactive)) continue;
            object->GetComponents<T>(out);
        }
    }

    // Systems run in the order they were added within each stage. The world does not own them.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Runs one frame with `unscaledDeltaSeconds` of real time.
    void Frame(float unscaledDeltaSeconds);
    // Runs a single physics step (FixedUpdate, simulation, contacts): for scripted stepping and tests.
    void PhysicsStep();
    // Removes what was destroyed (normally the end of each frame).
    void FlushDestroyed();

    // Counts up from zero in each world. Things that must differ from one another yet come out the
    // same in every run of the same play (each particle emitter's random stream) number themselves
    // with it, in the order they wake.
    uint32_t NextSerial() { return m_nextSerial++; }

    // Called by GameObject.
    void OnComponentAttached(Component& component);
    void QueueStart(Component& component);
    // A started component enabled again rejoins the hooks' list at its place; one switched off leaves
    // a gap that is closed before the next walk.
    void OnComponentEnabled(Component& component);
    void OnComponentDisabled() { m_updateListHasGaps = true; }

private:
    friend class WorldValidator;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double dueTime;
    };

    bool IsFindable(const GameObject& object, bool includeInactive) const {
        if (object.m_destroying || (!includeInactive && !object.activeInHierarchy())) return false;
        return m_sceneInLoading == 0 || object.sceneHandle() != m_sceneInLoading;
    }
    void RunStarts();
    void RunFixedUpdate();
    template <void (Component::*Hook)(), uint8_t UnusedBit>
    void RunHook();
    void CloseUpdateListGaps();
    void RunStage(FrameStage stage);
    void MarkDestroying(GameObject& object);
    void ProcessDueDestroys();
    void RemoveDestroyed();

    // Declared first so that they go last: objects' teardown still reaches them.
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<SceneManager> m_scenes;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    // Started components that are enabled (and those switched off since the last walk), by execution
    // order and then the order they started in. Objects switched off far away cost no walk.
    std::vector<Component*> m_updateList;
    uint64_t m_startedCount = 0;
    bool m_updateListHasGaps = false;
    // The positions of the walks in progress (a hook may step the physics by hand).
    std::vector<size_t*> m_walkPositions;
    std::vector<Component*> m_startQueue;
    std::vector<Component*> m_startScratch;
    std::vector<PendingDestroy> m_pendingDestroys;
    std::vector<EngineSystem*> m_systems;
    std::vector<Ref<GameObject>> m_constructed;
    int m_constructionDepth = 0;
    bool m_hasDestroyed = false;
    bool m_inFrame = false;
    int m_sceneInLoading = 0;
    double m_physicsAccumulator = 0.0;
    World* m_previousCurrent = nullptr;
    uint32_t m_nextSerial = 0;
};

}  // namespace gv
