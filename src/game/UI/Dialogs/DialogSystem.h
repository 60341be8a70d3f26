#pragma once
// Holds every dialog of the game (set in its stored template, "DialogSystem"), finds them by class or
// by name, and closes every open dialog at once when the active scene changes. Made on first use
// and kept across scene loads; its canvas draws the dialogs above the scenes' own interface.
//
// It is also the safe point where dialogs opened or closed by a click are switched: at the end of
// the frame, after drawing (see Dialog).

#include <functional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Core/Ref.h"
#include "game/Singletons/ISSingleton.h"
#include "game/UI/Dialogs/Dialog.h"

class DialogSystem : public ISSingleton<DialogSystem> {
    GV_COMPONENT(DialogSystem)
public:
    std::vector<gv::Ref<Dialog>> dialogs;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The first dialog whose exact class is T (a subclass does not match), or none.
    template <class T>
    T* GetDialog() const {
        for (const gv::Ref<Dialog>& ref : dialogs) {
            Dialog* dialog = ref.Get();
            if (dialog && typeid(*dialog) == typeid(T)) return static_cast<T*>(dialog);
        }
        return nullptr;
    }
    // The first dialog whose object has this name, or none.
    Dialog* GetDialog(std::string_view name) const;

    // Runs `action` at the end of this frame (at once when there is no dialog system).
    static void Defer(std::function<void()> action);

private:
    void OnActiveSceneChanged();
    gv::Routine RunDeferred();

    std::vector<std::function<void()>> m_deferred;
    std::vector<std::function<void()>> m_running;
    int m_sceneChangedSubscription = 0;
};
