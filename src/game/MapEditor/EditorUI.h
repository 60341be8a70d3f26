#pragma once
// The editor's own controls around the drawing surface: the mode switch and its label, undo and
// redo (usable only while there is something to undo or redo), the layer's visibility, clearing the
// layer, save, play, the bot's check of the map and the editor's menu, the map's name, and the notices the editor gives the
// player (what a map lacks for test play, a save that failed) as toasts.
//
// The mode label names the mode a press switches to: the view's text while drawing, the edit text
// while viewing.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace gv {
class Button;
class Text;
class Toggle;
}  // namespace gv

class EditorManager;
class MapEditorMenuDialog;
class MapEditorCore;

class EditorUI : public gv::Component {
    GV_COMPONENT(EditorUI)
public:

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void OnEditorStateChanged(bool state);
    // Shows the editor's menu (save, or save and leave).
    void OnMenu();
    // Shows the text of a localization key for a few seconds.
    static void ShowNotice(const std::string& key);

private:
    void Wire();
    void FollowCore();

    gv::Ref<gv::Text> m_editorModeText;
    std::string m_viewTextId;
    std::string m_editTextId;
    gv::Ref<MapEditorCore> m_mapEditorCore;
    gv::Ref<EditorManager> m_editorManager;
    gv::Ref<gv::Toggle> m_modeToggle;
    gv::Ref<gv::Toggle> m_visibleToggle;
    gv::Ref<gv::Button> m_undoButton;
    gv::Ref<gv::Button> m_redoButton;
    gv::Ref<gv::Button> m_clearButton;
    gv::Ref<gv::Button> m_saveButton;
    gv::Ref<gv::Button> m_playButton;
    gv::Ref<gv::Button> m_botButton;
    gv::Ref<gv::Button> m_menuButton;
    gv::Ref<gv::Text> m_mapNameText;
    gv::Ref<MapEditorMenuDialog> m_mapEditorMenuDialog;
};
