#pragma once
// Behaviour placed on a game object. The World calls the hooks below; a component never calls them
// itself.
//
// Hooks and when they run:
//   Awake        once, when the component first exists on an active object (right after it is added,
//                or when its object is first activated). Take companions from the own object here.
//   OnEnable     every time it becomes enabled on an active object (right after Awake the first time).
//   Start        once, before its first Update, on the frame after it was added.
//   FixedUpdate  every physics step (0.02 s of game time), before the simulation step.
//   Update       every frame. LateUpdate every frame after routines and tweens (the camera's place).
//   OnDisable    when disabled, deactivated, or before OnDestroy.
//   OnDestroy    once, at the end of the frame in which it or its object was destroyed.
//   Contacts     after each simulation step. Never create or destroy physics objects inside the
//                simulation itself; the notices are delivered after it, so here it is allowed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace gv {

class GameObject;
class Transform;
class Reflector;
class World;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and the object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // True from Destroy (of the component or its object) until it is removed at the end of the frame.
    bool IsDestroying() const { return m_destroying; }

    // The class name, as scene files and log lines write it (set by GV_COMPONENT).
    virtual std::string_view TypeName() const = 0;
    // Lower runs first within each hook kind. Values are kept in engine/Core/ExecutionOrder.h.
    virtual int ExecutionOrder() const { return 0; }
    // Lists the serialised fields once; scene files, templates and the validator go through it.
    virtual void Reflect(Reflector&) {}

    // Routines (engine/Core/Routine.h) run on this component: they end when it or its object is
    // destroyed, or its object deactivated. Disabling the component alone does not stop them.
    RoutineHandle StartRoutine(Routine routine, std::string name = "");
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed calls by name, on game time. They end when the component is destroyed (not when it is
    // disabled or its object deactivated).
    void InvokeLater(std::string name, float delaySeconds, std::function<void()> callback);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> callback);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks of a class that does not override them do nothing but say so: the world
    // stops calling them (see World::RunHook).
    virtual void FixedUpdate() { s_unusedHookRan = true; }
    virtual void Update() { s_unusedHookRan = true; }
    virtual void LateUpdate() { s_unusedHookRan = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnParticleCollision(GameObject&) {}

private:
    friend class GameObject;
    friend class World;
    friend class WorldValidator;

    GameObject* m_gameObject = nullptr;  // the owner
    int m_executionOrder = 0;             // cached from ExecutionOrder() when added
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_started = false;
    bool m_inUpdateList = false;
    uint64_t m_startSerial = 0;  // the world's count of started components when this one started
    // Per-frame hooks found to be this base's empty ones, so not called again.
    enum : uint8_t { kFixedUpdateUnused = 1, kUpdateUnused = 2, kLateUpdateUnused = 4, kNoFrameHooks = 7 };
    uint8_t m_unusedHooks = 0;
    static inline bool s_unusedHookRan = false;
    bool m_inStartQueue = false;  // a scene of thousands of components must not search the queue per add
    bool m_destroying = false;
};

}  // namespace gv

// Put inside the class body of every concrete component.
#define GV_COMPONENT(ClassName)                                         \
public:                                                                 \
    static constexpr std::string_view kTypeName = #ClassName;           \
    std::string_view TypeName() const override { return kTypeName; }    \
                                                                        \
private:
