#pragma once
// The editor's menu: save the map, or save it and go back to the main menu. Leaving always saves;
// when the save fails the player stays in the editor with the map open (the old file is whole).

#include "engine/Core/Ref.h"
#include "game/UI/Dialogs/Dialog.h"

namespace gv {
class Button;
}

class MapEditorMenuDialog : public Dialog {
    GV_COMPONENT(MapEditorMenuDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void OnSave();
    void OnMenu();

private:
    gv::Ref<gv::Button> m_saveButton;
    gv::Ref<gv::Button> m_menuButton;
    gv::Ref<gv::Button> m_closeButton;
};
