#pragma once
// A dialog that exists once and is reached by its class from anywhere: DialogSingleton<T>::Show().
// T sits on the dialog's object beside its Dialog, which it takes when it is created. Before the
// dialog was ever opened (its object has not woken yet) the calls find it through the dialog
// system, by the class of the component on the dialog's object.
//
//     class ExitDialog : public Dialog, ... ; class ExitPrompt : public DialogSingleton<ExitPrompt> { ... };

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/Singletons/ComponentSingletonBase.h"
#include "game/UI/Dialogs/Dialog.h"
#include "game/UI/Dialogs/DialogSystem.h"

template <class T>
class DialogSingleton : public ComponentSingletons::SelfInstance<T, false> {
public:
    // The dialog on the instance's object.
    gv::Ref<Dialog> dialog;

    void OnSingletonAwake() override { dialog = this->gameObject().template GetComponent<Dialog>(); }

    static bool isActive() {
        Dialog* found = Find();
        return found && found->IsActive();
    }
    static void Show() {
        if (Dialog* found = Find()) found->Show();
    }
    static void Hide() {
        if (Dialog* found = Find()) found->Hide();
    }
    static void HideImmediatly() {
        if (Dialog* found = Find()) found->HideImmediately();
    }

private:
    static Dialog* Find() {
        if (T* instance = T::Instance()) return instance->dialog.Get();
        DialogSystem* system = DialogSystem::Instance();
        if (!system) return nullptr;
        for (const gv::Ref<Dialog>& ref : system->dialogs) {
            Dialog* candidate = ref.Get();
            if (candidate && candidate->gameObject().template GetComponent<T>()) return candidate;
        }
        return nullptr;
    }
};
