#pragma once
// A service found in the scene or made from its stored template: ISSingleton<T>::Instance() takes
// the T already among the loaded objects; with none it instantiates the resource template named
// after T's full type name (so editor-set configuration ships with it), or an empty object with a
// new T when there is no template, names it "[IS: " + full name + "]", keeps it across scene loads
// and calls Init once. A destroyed instance is simply looked up again on the next access.

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/World.h"
#include "game/Common/GVDebug.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "game/Common/TypeNames.h"

template <class T>
class ISSingleton : public gv::Component {
public:
    static constexpr std::string_view kDuplicateInstancesMessage =
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
        "scene might fix it.";
    static constexpr std::string_view kFoundInstanceMessage = "[Singleton] Using instance already created: ";

    static T* Instance() {
        if (T* live = LiveInstance()) return live;
        if (!gv::World::HasCurrent()) return nullptr;
        std::vector<T*> found;
        gv::World::Current().FindObjectsOfType<T>(found);
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            GVDebug::LogError(*found.front(), kDuplicateInstancesMessage);
        } else if (found.empty()) {
            Create();
        } else {
            gv::Log::Info(std::string(kFoundInstanceMessage) + found.front()->gameObject().name());
        }
        return LiveInstance();
    }

    // Called once on an instance this pattern created (not on one found in the scene).
    virtual void Init() {}

protected:
    static inline gv::Ref<T> _instance;

private:
    static T* LiveInstance() {
        T* instance = _instance.Get();
        return instance && !instance->IsDestroying() ? instance : nullptr;
    }

    static T* FromTemplate(const std::string& fullName) {
        if (!gv::Resources::HasTemplate(fullName)) return nullptr;
        gv::GameObject* object = gv::Instantiate(fullName);  // a broken template is a LoadError
        if (T* instance = object->GetComponent<T>()) return instance;
        // A template without its component would leave every caller with nothing; make a plain one.
        GVDebug::LogError<T>("the resource template " + fullName + " has no " + fullName + " component");
        gv::World::Current().DestroyImmediate(object);
        return nullptr;
    }

    static void Create() {
        const std::string fullName(FullTypeName<T>());
        T* instance = FromTemplate(fullName);
        if (!instance) {
            gv::World& world = gv::World::Current();
            world.BeginConstruction();
            instance = world.CreateObject(fullName)->AddComponent<T>();
            _instance = instance;
            world.EndConstruction();
        }
        _instance = instance;
        if (!LiveInstance()) return;  // destroyed itself while waking
        instance->world().scenes().DontDestroyOnLoad(&instance->gameObject());
        instance->gameObject().SetName("[IS: " + fullName + "]");
        instance->Init();
    }
};
