/*
 * Owns the game objects and drives them through the frame: starting components, calling their
 * hooks, stepping physics, running the systems' stages and removing what was destroyed.
 * Destruction has two phases: MarkDestroying calls the farewell hooks and sets flags, and
 * RemoveDestroyed later prunes the lists and frees the memory, so pointers held by a running walk
 * stay valid in between. A component passes from the start queue to the update list, which is
 * ordered by execution order and then start order. Hooks can call back into the world at nearly
 * any point, which is why flags are set before hooks run and queues are swapped out before they
 * are walked.
 */
#include "engine/Core/World.h"

#include <algorithm>

#include "engine/Core/Assert.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

namespace gv {

namespace {
World* g_current = nullptr;
}

// Becomes the current world and remembers the one it replaced, which the destructor puts back.
World::World()
    : m_routines(std::make_unique<RoutineScheduler>()),
      m_scenes(std::make_unique<SceneManager>(*this)),
      m_previousCurrent(g_current) {
    g_current = this;
}

// Leaves the current world untouched. The depth starts at 1, so balanced Begin and End pairs bring
// it back to 1 and never reach the waking step.
World::World(Storage)
    : m_routines(std::make_unique<RoutineScheduler>()), m_scenes(std::make_unique<SceneManager>(*this)) {
    m_constructionDepth = 1;
}

World::~World() {
    // Tear down without hooks firing into half-destroyed neighbours: OnDisable/OnDestroy first, then delete.
    for (auto& object : m_objects) {
        if (!object->m_destroying) MarkDestroying(*object);
    }
    // These lists hold plain pointers to components, so they are emptied before the objects that
    // own the components are deleted.
    m_updateList.clear();
    m_startQueue.clear();
    m_objects.clear();
    // A copy: a system may remove itself while it hears of it.
    const std::vector<EngineSystem*> systems = m_systems;
    m_systems.clear();
    for (EngineSystem* system : systems) system->OnWorldDestroyed();
    if (g_current == this) g_current = m_previousCurrent;
}

// Needs a current world; ask HasCurrent first where there may be none.
World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

// The world keeps ownership. The returned pointer survives growth of the list, since the list
// holds pointers to objects, not the objects themselves.
GameObject* World::CreateObject(std::string name) {
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = m_objects.back().get();
    object->SetSceneHandle(m_scenes->HandleForNewObjects());
    if (m_constructionDepth > 0) m_constructed.emplace_back(object);
    return object;
}

void World::AddToConstruction(GameObject& object) {
    if (m_constructionDepth > 0) m_constructed.emplace_back(&object);
}

void World::DestroySceneObjects(int sceneHandle) {
    // Roots decide: a child reparented under an object of another scene goes with its new root.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& object = *m_objects[i];
        if (!object.transform().parent() && object.sceneHandle() == sceneHandle) MarkDestroying(object);
    }
    RemoveDestroyed();
}

void World::BeginConstruction() { ++m_constructionDepth; }

void World::EndConstruction() {
    if (!GV_VERIFY(m_constructionDepth > 0, "construction ended that never began")) return;
    // Only the outermost end wakes anything; an inner pair just lowers the depth.
    if (--m_constructionDepth > 0) return;
    // Swap out first: waking components may build more objects.
    std::vector<Ref<GameObject>> built;
    built.swap(m_constructed);
    for (const Ref<GameObject>& ref : built) {
        GameObject* object = ref.Get();
        // Waking an earlier object may have destroyed or deactivated this one, so its state is
        // checked at its turn.
        if (!object || object->m_destroying || !object->activeInHierarchy()) continue;
        // By index, since waking a component may add others to the same object; those are then
        // reached by this loop too.
        for (size_t i = 0; i < object->m_components.size(); ++i) {
            object->ActivateComponent(*object->m_components[i]);
        }
    }
}

// Answers the first match in creation order, among active objects only.
GameObject* World::FindObjectByName(std::string_view name) const {
    for (const auto& object : m_objects) {
        if (IsFindable(*object, false) && object->name() == name) return object.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : m_objects) {
        if (IsFindable(*object, false) && object->tag() == tag) return object.get();
    }
    return nullptr;
}

void World::AddSystem(EngineSystem* system) { m_systems.push_back(system); }

void World::RemoveSystem(EngineSystem* system) {
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

void World::OnComponentAttached(Component&) {}

void World::QueueStart(Component& component) {
    // A component is queued at most once, and not again after it has started.
    if (component.m_started || component.m_inUpdateList || component.m_inStartQueue) return;
    component.m_inStartQueue = true;
    m_startQueue.push_back(&component);
}

// Without a delay the farewell hooks run during this call, while the memory stays until
// RemoveDestroyed. With a delay nothing happens to the object before its due time.
void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->m_destroying) return;
    if (delaySeconds > 0.0f) {
        m_pendingDestroys.push_back({Ref<GameObject>(object), {}, Time::GameTime() + delaySeconds});
        return;
    }
    MarkDestroying(*object);
}

void World::Destroy(Component* component, float delaySeconds) {
    if (!component || component->m_destroying) return;
    if (delaySeconds > 0.0f) {
        m_pendingDestroys.push_back({{}, Ref<Component>(component), Time::GameTime() + delaySeconds});
        return;
    }
    if (component->m_enableCalled) {
        // Cleared before the hook, so that a nested destroy from OnDisable does not call OnDisable
        // again.
        component->m_enableCalled = false;
        OnComponentDisabled();
        component->OnDisable();
    }
    component->m_destroying = true;
    m_routines->OnOwnerDestroyed(*component);
    // A component that was never awoken gets no OnDestroy.
    if (component->m_awoken) component->OnDestroy();
    m_hasDestroyed = true;
}

void World::MarkDestroying(GameObject& object) {
    if (object.m_destroying) return;
    // Set before any hook runs, so a hook that destroys its own object again returns at once
    // instead of recursing.
    object.m_destroying = true;
    m_hasDestroyed = true;
    for (auto& c : object.m_components) {
        if (c->m_destroying) continue;
        if (c->m_enableCalled) {
            c->m_enableCalled = false;
            OnComponentDisabled();
            c->OnDisable();
        }
    }
    // A second pass, so that every enabled component of the object has had OnDisable before the
    // first OnDestroy runs.
    for (auto& c : object.m_components) {
        if (c->m_destroying) continue;
        c->m_destroying = true;
        m_routines->OnOwnerDestroyed(*c);
        if (c->m_awoken) c->OnDestroy();
    }
    // Children go with their parent. Copy: an OnDestroy may reparent.
    std::vector<Transform*> children = object.m_transform.m_children;
    for (Transform* child : children) MarkDestroying(child->gameObject());
}

// Runs the hooks and frees the memory in one call, along with anything else already marked.
// Pointers to the object are dead on return.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    MarkDestroying(*object);
    RemoveDestroyed();
}

void World::ProcessDueDestroys() {
    if (m_pendingDestroys.empty()) return;
    double now = Time::GameTime();
    // The index moves on only past entries that are kept, because erasing shifts the next entry
    // into the same place.
    for (size_t i = 0; i < m_pendingDestroys.size();) {
        PendingDestroy& pending = m_pendingDestroys[i];
        // The target was already removed by other means; the entry is dropped whatever its due
        // time.
        bool gone = !pending.object && !pending.component;
        if (!gone && pending.dueTime > now) {
            ++i;
            continue;
        }
        GameObject* object = pending.object.Get();
        Component* component = pending.component.Get();
        // Taken out before the hooks run: they may add new delayed destroys, which could move the
        // list and leave the reference dangling.
        m_pendingDestroys.erase(m_pendingDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        if (object) Destroy(object);
        if (component) Destroy(component);
    }
}

void World::RemoveDestroyed() {
    if (!m_hasDestroyed) return;
    // Pointers are pruned first, hierarchy links cut second and objects deleted last; deleting
    // earlier would leave the lists pointing at freed components.
    m_hasDestroyed = false;
    auto isGone = [](Component* c) { return c->m_destroying; };
    m_updateList.erase(std::remove_if(m_updateList.begin(), m_updateList.end(), isGone), m_updateList.end());
    m_startQueue.erase(std::remove_if(m_startQueue.begin(), m_startQueue.end(), isGone), m_startQueue.end());
    // Components destroyed on their own, objects still alive.
    for (auto& object : m_objects) {
        if (object->m_destroying) continue;
        auto& list = object->m_components;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->m_destroying; }),
                   list.end());
    }
    // Unlink every doomed object from the hierarchy first, so that deleting them in any order never
    // touches a deleted neighbour.
    for (auto& object : m_objects) {
        Transform& t = object->m_transform;
        Transform* parent = t.parent();
        if (object->m_destroying) {
            // Only a surviving parent needs its child list edited. A doomed parent clears its own
            // list in this same loop.
            if (parent && !parent->gameObject().m_destroying) {
                t.DetachFromParent();
            } else {
                t.m_parent = nullptr;
                t.Touch();
            }
            t.m_children.clear();
        } else if (parent && parent->gameObject().m_destroying) {
            t.m_parent = nullptr;  // reparented under a doomed object after it was destroyed: keep it
            t.Touch();
        }
    }
    // A stable partition keeps the survivors in creation order, which the finds and the objects
    // list rely on.
    auto firstDoomed = std::stable_partition(m_objects.begin(), m_objects.end(),
                                             [](const auto& object) { return !object->m_destroying; });
    m_objects.erase(firstDoomed, m_objects.end());
}

void World::FlushDestroyed() {
    ProcessDueDestroys();
    RemoveDestroyed();
}

void World::RunStarts() {
    if (m_startQueue.empty()) return;
    m_startScratch.clear();
    // Components queued by a Start land in the emptied queue and wait for the next call, so starts
    // that create more components cannot keep this loop running.
    m_startScratch.swap(m_startQueue);
    size_t firstNew = m_updateList.size();
    // Flags are cleared for the whole batch first, so that a component skipped below can be queued
    // again.
    for (Component* c : m_startScratch) c->m_inStartQueue = false;
    for (Component* c : m_startScratch) {
        if (c->m_destroying || c->m_started) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is next enabled
        c->m_started = true;
        c->m_startSerial = ++m_startedCount;
        c->Start();
        if (!c->m_destroying) {
            c->m_inUpdateList = true;
            m_updateList.push_back(c);
        }
    }
    if (m_updateList.size() > firstNew) {
        // New components were appended at the end. With orders 0, 5 and a newcomer of 0, the list
        // becomes 0, newcomer, 5: equal orders keep their start order.
        std::stable_sort(m_updateList.begin(), m_updateList.end(),
                         [](const Component* a, const Component* b) { return a->m_executionOrder < b->m_executionOrder; });
    }
}

template <void (Component::*Hook)(), uint8_t UnusedBit>
void World::RunHook() {
    CloseUpdateListGaps();
    // By index: hooks may add components (they join next frame) or enable others (they rejoin at
    // their place: run this pass when it lies ahead) but the list never shrinks mid-walk.
    size_t i = 0;
    m_walkPositions.push_back(&i);
    // The flag is shared by all components. A hook that steps physics by hand starts an inner
    // walk, and restoring the value keeps that walk from marking the outer component's hook as
    // unused.
    const bool outerRan = Component::s_unusedHookRan;
    for (; i < m_updateList.size(); ++i) {
        Component* c = m_updateList[i];
        if (!c->m_enableCalled || c->m_destroying || (c->m_unusedHooks & UnusedBit)) continue;
        Component::s_unusedHookRan = false;
        (c->*Hook)();
        // The class does not use this hook (the base's empty one ran): it is not called again, and a
        // component that uses none leaves the list.
        if (Component::s_unusedHookRan) {
            c->m_unusedHooks |= UnusedBit;
            if (c->m_unusedHooks == Component::kNoFrameHooks) m_updateListHasGaps = true;
        }
    }
    Component::s_unusedHookRan = outerRan;
    m_walkPositions.pop_back();
}

void World::CloseUpdateListGaps() {
    // While a walk is in progress, erasing would shift the components under its index. The flag
    // stays set, so a later walk does the cleaning.
    if (!m_updateListHasGaps || !m_walkPositions.empty()) return;
    m_updateListHasGaps = false;
    std::erase_if(m_updateList, [](Component* c) {
        if (c->m_enableCalled && !c->m_destroying && c->m_unusedHooks != Component::kNoFrameHooks) return false;
        // Lets OnComponentEnabled insert the component again when it is next switched on.
        c->m_inUpdateList = false;
        return true;
    });
}

// Components that have not started come in through RunStarts instead. One switched off and on
// again before the gaps are closed is still listed and keeps its place.
void World::OnComponentEnabled(Component& component) {
    if (!component.m_started || component.m_inUpdateList || component.m_destroying ||
        component.m_unusedHooks == Component::kNoFrameHooks)
        return;
    auto before = [](const Component* a, const Component* b) {
        return a->m_executionOrder != b->m_executionOrder ? a->m_executionOrder < b->m_executionOrder
                                                          : a->m_startSerial < b->m_startSerial;
    };
    const auto at = std::upper_bound(m_updateList.begin(), m_updateList.end(), &component, before);
    const auto index = static_cast<size_t>(at - m_updateList.begin());
    // If a walk stands at index 3 and the newcomer goes in at 2, the walk's component moves to 4,
    // and so does the walk's position. Without that shift its hook would run twice.
    m_updateList.insert(at, &component);
    component.m_inUpdateList = true;
    // A walk past this place keeps its component; the newcomer behind it waits for the next pass.
    for (size_t* position : m_walkPositions)
        if (index <= *position) ++*position;
}

void World::RunStage(FrameStage stage) {
    // By index, so a system added during a stage does not break the loop; it is reached in the
    // same pass.
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->OnStage(stage);
}

void World::PhysicsStep() {
    Time::BeginFixedStep();
    RunHook<&Component::FixedUpdate, Component::kFixedUpdateUnused>();
    RunStage(FrameStage::PhysicsStep);
    Time::EndFixedStep();
}

void World::Frame(float unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);
    m_inFrame = true;
    m_routines->BeginFrame();
    RunStage(FrameStage::Input);
    // Before physics and Update, so that Start comes ahead of a component's first frame hook.
    RunStarts();
    m_physicsAccumulator += Time::DeltaTime();
    // A small tolerance so that a frame of exactly 0.02 s of game time runs exactly one step.
    constexpr double kStepTolerance = 1e-6;
    // With a step of 0.02 s, 0.05 s of game time runs two steps and carries 0.01 s over to the
    // next frame.
    while (m_physicsAccumulator + kStepTolerance >= Time::FixedDeltaTime()) {
        m_physicsAccumulator -= Time::FixedDeltaTime();
        PhysicsStep();
    }
    // The tolerance can let a step run slightly early and leave a tiny negative rest, which is
    // dropped.
    if (m_physicsAccumulator < 0.0) m_physicsAccumulator = 0.0;
    RunHook<&Component::Update, Component::kUpdateUnused>();
    m_routines->RunRoutines();
    RunStage(FrameStage::Routines);
    RunStage(FrameStage::Tweens);
    RunHook<&Component::LateUpdate, Component::kLateUpdateUnused>();
    RunStage(FrameStage::Render);
    m_routines->RunEndOfFrame();
    RunStage(FrameStage::EndOfFrame);
    // Due destroys are marked just before the removal, so an object whose delay has run out leaves
    // in this same frame.
    ProcessDueDestroys();
    RemoveDestroyed();
    // Cleared before the scene loads, since objects may be destroyed immediately from here on.
    m_inFrame = false;
    // Scene loads first, so that the systems' after-frame work sees the new scene.
    m_scenes->RunPendingLoads();
    RunStage(FrameStage::AfterFrame);
    Time::EndFrame();
}

}  // namespace gv
