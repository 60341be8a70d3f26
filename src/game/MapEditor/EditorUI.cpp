/*
 * Connects the editor's buttons and toggles to the map core, the editor manager and the menu
 * dialog, and carries the core's state back to the controls. Awake finds the dialog and attaches
 * the handlers; Start then sets the first state of the menu button, map name, mode label, undo and
 * redo. From there presses go out through the handlers, and the core's onChanged comes back
 * through FollowCore. Each reference is checked before use, so a control left unset is simply
 * skipped.
 */
#include "game/MapEditor/EditorUI.h"

#include <filesystem>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/Helpers/EditorManager.h"
#include "game/Localization/LocalizationManager.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/MapEditorMenuDialog.h"
#include "game/UI/Dialogs/Toast.h"

namespace {

// Without a manager the key itself is shown.
std::string Localized(const std::string& key) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetTextByKey(key) : key;
}

}  // namespace

void EditorUI::Reflect(gv::Reflector& r) {
    r.Field("m_editorModeText", m_editorModeText);
    r.Field("m_viewTextId", m_viewTextId);
    r.Field("m_editTextId", m_editTextId);
    r.Field("m_mapEditorCore", m_mapEditorCore);
    r.Field("m_editorManager", m_editorManager);
    r.Field("m_modeToggle", m_modeToggle);
    r.Field("m_visibleToggle", m_visibleToggle);
    r.Field("m_undoButton", m_undoButton);
    r.Field("m_redoButton", m_redoButton);
    r.Field("m_clearButton", m_clearButton);
    r.Field("m_saveButton", m_saveButton);
    r.Field("m_playButton", m_playButton);
    r.Field("m_botButton", m_botButton);
    r.Field("m_menuButton", m_menuButton);
    r.Field("m_mapNameText", m_mapNameText);
}

void EditorUI::Awake() {
    // Must come before Start, which hides the menu button when no dialog was found.
    if (const DialogSystem* dialogs = DialogSystem::Instance()) m_mapEditorMenuDialog = dialogs->GetDialog<MapEditorMenuDialog>();
    Wire();
}

void EditorUI::Start() {
    // The editor's menu only where there is one.
    if (gv::Button* menu = m_menuButton.Get()) menu->gameObject().SetActive(m_mapEditorMenuDialog.Get() != nullptr);
    // Shows the file name without folder or last extension: maps/cave.map reads cave.
    if (gv::Text* name = m_mapNameText.Get(); name && m_editorManager)
        name->text = std::filesystem::path(m_editorManager->path()).stem().string();
    // Without a core the editor counts as viewing, so the label gets the edit text.
    const MapEditorCore* core = m_mapEditorCore.Get();
    OnEditorStateChanged(core && core->editorState() == EditorState::Draw);
    // onChanged reports later changes only, so the first state of undo and redo is set here.
    FollowCore();
}

void EditorUI::Wire() {
    // The handlers hold a reference instead of a bare `this` and look it up at each call, doing
    // nothing when it comes back empty.
    const gv::Ref<EditorUI> self(this);
    // Wraps an action on the EditorUI as a handler without arguments. The toggles pass a bool and
    // so spell out the same check themselves.
    auto on = [self](auto action) {
        return [self, action]() {
            if (EditorUI* ui = self.Get()) action(*ui);
        };
    };
    if (gv::Toggle* mode = m_modeToggle.Get()) {
        // The core changes mode first, then the label; the label follows the toggle even when
        // there is no core.
        mode->onValueChanged.push_back([self](bool state) {
            EditorUI* ui = self.Get();
            if (!ui) return;
            if (MapEditorCore* core = ui->m_mapEditorCore.Get()) core->ChangeEditorState(state);
            ui->OnEditorStateChanged(state);
        });
    }
    if (gv::Toggle* visible = m_visibleToggle.Get()) {
        visible->onValueChanged.push_back([self](bool shown) {
            EditorUI* ui = self.Get();
            if (MapEditorCore* core = ui ? ui->m_mapEditorCore.Get() : nullptr) core->SetLayerVisibility(shown);
        });
    }
    auto core = [](EditorUI& ui) { return ui.m_mapEditorCore.Get(); };
    if (gv::Button* undo = m_undoButton.Get())
        undo->onClick.push_back(on([core](EditorUI& ui) { if (MapEditorCore* c = core(ui)) c->Undo(); }));
    if (gv::Button* redo = m_redoButton.Get())
        redo->onClick.push_back(on([core](EditorUI& ui) { if (MapEditorCore* c = core(ui)) c->Redo(); }));
    if (gv::Button* clear = m_clearButton.Get())
        clear->onClick.push_back(on([core](EditorUI& ui) { if (MapEditorCore* c = core(ui)) c->ClearLayer(); }));
    if (gv::Button* save = m_saveButton.Get())
        save->onClick.push_back(on([](EditorUI& ui) { if (EditorManager* m = ui.m_editorManager.Get()) m->Save(); }));
    if (gv::Button* play = m_playButton.Get())
        play->onClick.push_back(on([](EditorUI& ui) { if (EditorManager* m = ui.m_editorManager.Get()) m->Play(); }));
    if (gv::Button* bot = m_botButton.Get())
        bot->onClick.push_back(on([](EditorUI& ui) { if (EditorManager* m = ui.m_editorManager.Get()) m->CheckWithBot(); }));
    if (gv::Button* menu = m_menuButton.Get()) menu->onClick.push_back(on([](EditorUI& ui) { ui.OnMenu(); }));
    if (MapEditorCore* editor = m_mapEditorCore.Get())
        editor->onChanged.push_back(on([](EditorUI& ui) { ui.FollowCore(); }));
}

// After one recorded edit undo is usable and redo is not; undoing that edit turns the two around.
void EditorUI::FollowCore() {
    const MapEditorCore* core = m_mapEditorCore.Get();
    if (!core) return;
    if (gv::Button* undo = m_undoButton.Get()) undo->interactable = core->history().CanUndo();
    if (gv::Button* redo = m_redoButton.Get()) redo->interactable = core->history().CanRedo();
}

// Only writes the label; changing the core's mode is left to the toggle's handler. True means
// drawing.
void EditorUI::OnEditorStateChanged(bool state) {
    if (gv::Text* label = m_editorModeText.Get()) label->text = Localized(state ? m_viewTextId : m_editTextId);
}

void EditorUI::OnMenu() {
    if (MapEditorMenuDialog* menu = m_mapEditorMenuDialog.Get()) menu->Show();
}

// An empty key means there is nothing to tell, and no toast appears.
void EditorUI::ShowNotice(const std::string& key) {
    if (!key.empty()) Toast::ShowLocalized(key);
}
