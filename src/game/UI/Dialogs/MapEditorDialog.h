#pragma once
// The menu's window of user maps: the maps saved on the device as rows (a map that cannot be
// loaded is marked broken), a name field, and edit, play and delete.
//
// Edit opens the map of the typed name in the editor (a name without a file starts a new map);
// play test-plays the chosen map and comes back to the menu; delete asks first. Typed names go
// through UserMaps::CheckName: lower case, inside the maps folder, and refused with a message
// under the field when they cannot name a map file. A broken map can be deleted, not opened or
// played.

#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "game/UI/Dialogs/Dialog.h"

namespace gv {
class Button;
class InputField;
class Text;
}  // namespace gv

class MapEditorDialog : public Dialog {
    GV_COMPONENT(MapEditorDialog)
public:
    static constexpr const char* MapsPath = "Maps\\";
    // Rows of the list, in reference pixels.
    static constexpr float kRowPitch = 96.0f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void OnEditClicked();
    void OnPlayClicked();
    void OnDeleteClicked();
    void OnInputTextChanged(const std::string& text);

    const std::vector<std::string>& mapsList() const { return m_mapsList; }
    const std::string& currentPath() const { return m_currentPath; }

private:
    void ListMaps();
    void AddRow(const std::string& name, const std::string& path, bool broken);
    void ChooseRow(const std::string& name, const std::string& path);
    void Delete();
    bool IsListed(const std::string& name) const;
    bool IsBroken(const std::string& name) const;

    std::string m_mapNameItemPfb;
    gv::Ref<gv::GameObject> m_content;
    gv::Ref<gv::InputField> m_textField;
    gv::Ref<gv::Button> m_playButton;
    gv::Ref<gv::Button> m_editButton;
    gv::Ref<gv::Button> m_deleteButton;
    gv::Ref<gv::Button> m_closeButton;
    gv::Ref<gv::Text> m_nameProblemText;
    // Shown while the list is empty.
    gv::Ref<gv::GameObject> m_emptyList;
    std::string m_deleteTitleTextId;
    std::string m_deleteContextTextId;
    // Shown under the field when the typed name is a broken map.
    std::string m_brokenMapTextId;
    std::string m_currentMapName;
    std::string m_currentPath;
    std::vector<std::string> m_mapsList;
    // Listed maps that cannot be loaded: shown, but not played.
    std::vector<std::string> m_brokenMaps;
};
