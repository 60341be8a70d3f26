#pragma once
// The shared machinery of the component-first singletons (ComponentSingleton and
// ComponentSceneSingleton). The first component of its kind to be created becomes the primary and
// the instance; any later one marks itself not primary and destroys its own object. Subclasses put
// their set-up and tear-down in the OnSingleton... hooks, which only the primary receives.

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/World.h"
#include "engine/Core/SceneManager.h"

namespace ComponentSingletons {

// Clears an instance slot when it leaves scope, so that a failing destroy hook still clears it.
template <class Clear>
struct ClearOnExit {
    Clear clear;
    ~ClearOnExit() { clear(); }
};
template <class Clear>
ClearOnExit(Clear) -> ClearOnExit<Clear>;

// The instance is the component itself.
template <class T, bool kSurvivesSceneLoads>
class SelfInstance : public gv::Component {
public:
    static T* Instance() {
        T* current = s_instance.Get();
        return current && !current->IsDestroying() ? current : nullptr;
    }
    static bool Exists() { return Instance() != nullptr; }
    bool isPrimary() const { return m_isPrimary; }

    void Awake() override {
        if (Exists()) {
            m_isPrimary = false;
            world().Destroy(&gameObject());
            return;
        }
        m_isPrimary = true;
        s_instance = static_cast<T*>(this);
        if constexpr (kSurvivesSceneLoads) world().scenes().DontDestroyOnLoad(&gameObject());
        OnSingletonAwake();
    }
    void OnDestroy() override {
        if (!m_isPrimary) return;
        ClearOnExit clearInstance{[] { s_instance.Reset(); }};
        OnSingletonDestroy();
    }
    void Start() override {
        if (m_isPrimary) OnSingletonStart();
    }

    virtual void OnSingletonAwake() {}
    virtual void OnSingletonStart() {}
    virtual void OnSingletonDestroy() {}

protected:
    bool m_isPrimary = false;

private:
    static inline gv::Ref<T> s_instance;
};

// The instance is what the primary's CreateInstance returns; the component owns it (often a member,
// or the component itself seen through an interface) and it is forgotten when the component goes.
template <class T, class TInstance, bool kSurvivesSceneLoads>
class MadeInstance : public gv::Component {
public:
    static TInstance* Instance() { return s_instance; }
    static bool Exists() { return s_instance != nullptr; }
    bool isPrimary() const { return m_isPrimary; }

    void Awake() override {
        if (Exists()) {
            m_isPrimary = false;
            world().Destroy(&gameObject());
            return;
        }
        m_isPrimary = true;
        if constexpr (kSurvivesSceneLoads) world().scenes().DontDestroyOnLoad(&gameObject());
        OnSingletonAwake();
        s_instance = CreateInstance();
    }
    void OnDestroy() override {
        if (!m_isPrimary) return;
        ClearOnExit clearInstance{[] { s_instance = nullptr; }};
        OnSingletonDestroy();
    }
    void Start() override {
        if (m_isPrimary) OnSingletonStart();
    }

    virtual void OnSingletonAwake() {}
    virtual TInstance* CreateInstance() = 0;
    virtual void OnSingletonStart() {}
    virtual void OnSingletonDestroy() {}

protected:
    bool m_isPrimary = false;

private:
    static inline TInstance* s_instance = nullptr;
};

}  // namespace ComponentSingletons
