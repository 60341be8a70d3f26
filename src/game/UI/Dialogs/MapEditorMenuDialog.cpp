/*
 * Sends the save message from both the save and the menu button, leaving the saving to the
 * listeners of OnMapEditorSaveMap. Saving then hides the dialog, while going to the menu first
 * asks the EditorManager how the save ended.
 */
#include "game/UI/Dialogs/MapEditorMenuDialog.h"

#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "game/Helpers/EditorManager.h"
#include "game/Helpers/Scenes.h"
#include "game/Messenger/Messenger.h"

void MapEditorMenuDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_saveButton", m_saveButton);
    r.Field("m_menuButton", m_menuButton);
    r.Field("m_closeButton", m_closeButton);
}

void MapEditorMenuDialog::Awake() {
    Dialog::Awake();
    const gv::Ref<MapEditorMenuDialog> self(this);
    auto wire = [&self](gv::Button* button, void (MapEditorMenuDialog::*action)()) {
        if (!button) return;
        button->onClick.push_back([self, action] {
            if (MapEditorMenuDialog* dialog = self.Get()) (dialog->*action)();
        });
    };
    wire(m_saveButton.Get(), &MapEditorMenuDialog::OnSave);
    wire(m_menuButton.Get(), &MapEditorMenuDialog::OnMenu);
    if (gv::Button* close = m_closeButton.Get()) {
        close->onClick.push_back([self] {
            if (MapEditorMenuDialog* dialog = self.Get()) dialog->Hide();
        });
    }
}

void MapEditorMenuDialog::OnSave() {
    Messenger::Invoke(Events::OnMapEditorSaveMap);
    Hide();
}

void MapEditorMenuDialog::OnMenu() {
    Messenger::Invoke(Events::OnMapEditorSaveMap);
    // Reading the result here relies on the save being finished when Invoke returns. If the world
    // holds no EditorManager, there is no result to check and the menu is loaded.
    const EditorManager* editor = world().FindObjectOfType<EditorManager>();
    if (editor && !editor->lastSaveSucceeded()) {
        Hide();
        return;
    }
    // Closed without waiting, as the scene is about to be replaced.
    HideImmediately();
    Scenes::LoadScene(Scenes::Menu);
}
