#pragma once
// A per-scene service that registers itself: the subclass calls RegisterSceneInstance() when it is
// created (in Awake), and SceneInstance() answers it until it is destroyed with its scene.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

template <class T>
class SceneSingleton : public gv::Component {
public:
    static T* SceneInstance() {
        T* current = instance.Get();
        return current && !current->IsDestroying() ? current : nullptr;
    }

    // Clears the slot only if it still holds this object: the next scene's instance may already have
    // registered while the old scene is being torn down.
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

protected:
    void RegisterSceneInstance() { instance = static_cast<T*>(this); }

    static inline gv::Ref<T> instance;
};
