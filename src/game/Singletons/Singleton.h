#pragma once
// A cross-scene service made on first use: Singleton<T>::Instance() creates an object named
// "[S: " + T's full type name + "]" holding a new T, kept across scene loads. Once the instance is
// destroyed (the application is shutting down) Instance() answers nullptr instead of making another,
// so late callers during teardown never resurrect a service.
//
//     class Mail : public Singleton<Mail> { GV_COMPONENT(Mail) ... };
//
// A T placed in a scene by hand is not picked up. A T that overrides OnDestroy calls this one.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/World.h"
#include "engine/Core/SceneManager.h"
#include "game/Common/TypeNames.h"

template <class T>
class Singleton : public gv::Component {
public:
    static T* Instance() {
        if (T* live = LiveInstance()) return live;
        if (m_applicationIsQuitting || !gv::World::HasCurrent()) return nullptr;
        return Create();
    }

    void OnDestroy() override { m_applicationIsQuitting = true; }

    // For a new World in the same process (tests, tools): forget the old run's instance and shutdown.
    static void ResetAfterShutdown() {
        m_instance.Reset();
        m_applicationIsQuitting = false;
    }

protected:
    static inline gv::Ref<T> m_instance;
    static inline bool m_applicationIsQuitting = false;

private:
    static T* LiveInstance() {
        T* instance = m_instance.Get();
        return instance && !instance->IsDestroying() ? instance : nullptr;
    }

    static T* Create() {
        gv::World& world = gv::World::Current();
        // Stored before T wakes, so that a T whose Awake asks for Instance() gets itself.
        world.BeginConstruction();
        gv::GameObject* object = world.CreateObject("[S: " + std::string(FullTypeName<T>()) + "]");
        T* instance = object->AddComponent<T>();
        m_instance = instance;
        world.scenes().DontDestroyOnLoad(object);
        world.EndConstruction();
        return LiveInstance();
    }
};
