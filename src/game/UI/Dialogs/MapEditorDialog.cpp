/*
 * Lists the user maps as clickable rows and edits, plays or deletes the map named in the text
 * field. ListMaps rebuilds the rows together with m_mapsList and m_brokenMaps, and
 * OnInputTextChanged compares the typed name with those lists to set the buttons and the message.
 * Choosing a row writes its name into the field, from which the button handlers read it again.
 * Edit and play send the map's path to the next scene through Mail, while deleting waits for the
 * popup's answer.
 */
#include "game/UI/Dialogs/MapEditorDialog.h"

#include <algorithm>
#include <filesystem>

#include "engine/Core/Assert.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Helpers/Scenes.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Mail/Mail.h"
#include "game/MapEditor/UserMaps.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/PopupDialog.h"
#include "game/UI/MapNameItem.h"

namespace {

// Without a localization manager the key itself is shown in place of the text.
std::string Localized(const std::string& key) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetTextByKey(key) : key;
}

}  // namespace

void MapEditorDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_mapNameItemPfb", m_mapNameItemPfb);
    r.Field("m_content", m_content);
    r.Field("m_textField", m_textField);
    r.Field("m_playButton", m_playButton);
    r.Field("m_editButton", m_editButton);
    r.Field("m_deleteButton", m_deleteButton);
    r.Field("m_closeButton", m_closeButton);
    r.Field("m_nameProblemText", m_nameProblemText);
    r.Field("m_emptyList", m_emptyList);
    r.Field("m_deleteTitleTextId", m_deleteTitleTextId);
    r.Field("m_deleteContextTextId", m_deleteContextTextId);
    r.Field("m_brokenMapTextId", m_brokenMapTextId);
}

void MapEditorDialog::Awake() {
    Dialog::Awake();
    OnShow.Subscribe(*this, [this] {
        // Comes before the text check, which needs to know the names that are listed and broken
        // now.
        ListMaps();
        if (gv::InputField* field = m_textField.Get()) OnInputTextChanged(field->text());
    });
    const gv::Ref<MapEditorDialog> self(this);
    // Only this helper borrows self by reference; each listener takes its own copy, because it
    // runs after Awake has returned.
    auto wire = [&self](gv::Button* button, void (MapEditorDialog::*action)()) {
        if (!button) return;
        button->onClick.push_back([self, action] {
            if (MapEditorDialog* dialog = self.Get()) (dialog->*action)();
        });
    };
    wire(m_editButton.Get(), &MapEditorDialog::OnEditClicked);
    wire(m_playButton.Get(), &MapEditorDialog::OnPlayClicked);
    wire(m_deleteButton.Get(), &MapEditorDialog::OnDeleteClicked);
    if (gv::Button* close = m_closeButton.Get()) {
        close->onClick.push_back([self] {
            if (MapEditorDialog* dialog = self.Get()) dialog->Hide();
        });
    }
    if (gv::InputField* field = m_textField.Get()) {
        field->onValueChanged.push_back([self](const std::string& text) {
            if (MapEditorDialog* dialog = self.Get()) dialog->OnInputTextChanged(text);
        });
    }
}

void MapEditorDialog::ListMaps() {
    if (gv::GameObject* content = m_content.Get()) {
        // Taken off the list at once: the new rows are counted from the top while the old ones wait
        // for the end of the frame to go.
        const std::vector<gv::Transform*> rows = content->transform().children();
        // Walks the copy, since SetParent takes each row out of the live list of children.
        for (gv::Transform* row : rows) {
            row->SetParent(nullptr);
            world().Destroy(&row->gameObject());
        }
    }
    m_mapsList.clear();
    m_brokenMaps.clear();
    for (const UserMaps::Entry& entry : UserMaps::List()) {
        // Each pass overwrites the current map, so the last entry remains the current one. An
        // empty list leaves the earlier name and path in place.
        m_currentMapName = entry.name;
        m_currentPath = entry.path.string();
        AddRow(entry.name, m_currentPath, entry.broken);
        m_mapsList.push_back(entry.name);
        if (entry.broken) m_brokenMaps.push_back(entry.name);
    }
    if (gv::GameObject* empty = m_emptyList.Get()) empty->SetActive(m_mapsList.empty());
}

void MapEditorDialog::AddRow(const std::string& name, const std::string& path, bool broken) {
    gv::GameObject* content = m_content.Get();
    if (!content || m_mapNameItemPfb.empty()) return;
    // Counted before the new row is added, so it is that row's position: with 2 rows present the
    // index is 2 and the row goes to 192.
    const size_t index = content->transform().children().size();
    gv::GameObject* row = gv::Instantiate(m_mapNameItemPfb, &content->transform());
    if (!GV_VERIFY(row, "a copy of a template is made or throws")) return;
    if (auto* rect = row->GetComponent<gv::RectTransform>()) rect->anchoredPosition.y = kRowPitch * static_cast<float>(index);
    if (auto* content = m_content.Get()) {
        // Makes room for index + 1 rows: a third row needs 288. Content that is already taller
        // keeps its height.
        if (auto* rect = content->GetComponent<gv::RectTransform>())
            rect->sizeDelta.y = std::max(rect->sizeDelta.y, kRowPitch * static_cast<float>(index + 1));
    }
    auto* item = row->GetComponent<MapNameItem>();
    if (!item) return;
    item->Setup(name, path, broken);
    const gv::Ref<MapEditorDialog> self(this);
    // The row reports its own name and path, so the same handler serves them all.
    item->MapNameClicked.Subscribe(*this, [self](const std::string& mapName, const std::string& mapPath) {
        if (MapEditorDialog* dialog = self.Get()) dialog->ChooseRow(mapName, mapPath);
    });
}

void MapEditorDialog::ChooseRow(const std::string& name, const std::string& path) {
    m_currentMapName = name;
    m_currentPath = path;
    if (gv::InputField* field = m_textField.Get()) field->SetText(name);
    // Called directly, so that the buttons and the message follow the chosen name without relying
    // on SetText to notify the field's listeners.
    OnInputTextChanged(name);
}

// The match is exact, so callers pass the name returned by CheckName and not the raw text of the
// field.
bool MapEditorDialog::IsListed(const std::string& name) const {
    return std::find(m_mapsList.begin(), m_mapsList.end(), name) != m_mapsList.end();
}

bool MapEditorDialog::IsBroken(const std::string& name) const {
    return std::find(m_brokenMaps.begin(), m_brokenMaps.end(), name) != m_brokenMaps.end();
}

void MapEditorDialog::OnInputTextChanged(const std::string& text) {
    const UserMaps::NameCheck check = UserMaps::CheckName(text);
    // Stays false for a refused name, so the name error and the broken map message never compete.
    const bool broken = check.ok() && IsBroken(check.name);
    // A broken map can only be deleted: opening it would save an empty map over it.
    if (gv::Button* edit = m_editButton.Get()) edit->interactable = check.ok() && !broken;
    // Deleting needs a listed map, broken or not, whereas editing also accepts a name that is not
    // listed yet.
    if (gv::Button* remove = m_deleteButton.Get()) remove->interactable = check.ok() && IsListed(check.name);
    if (gv::Button* play = m_playButton.Get()) play->interactable = check.ok() && IsListed(check.name) && !broken;
    if (gv::Text* problem = m_nameProblemText.Get()) {
        // An empty field is no mistake yet.
        std::string shown;
        if (!check.ok() && !text.empty()) shown = Localized(check.errorKey);
        if (broken) shown = Localized(m_brokenMapTextId);
        problem->text = shown;
    }
}

void MapEditorDialog::OnEditClicked() {
    const gv::InputField* field = m_textField.Get();
    const UserMaps::NameCheck check = UserMaps::CheckName(field ? field->text() : std::string());
    // Repeats the edit button's conditions, because this method is public and can be called
    // whatever state the button is in. A refusal refreshes the buttons and the message.
    if (!check.ok() || IsBroken(check.name)) {
        OnInputTextChanged(field ? field->text() : std::string());
        return;
    }
    m_currentMapName = check.name;
    m_currentPath = UserMaps::PathOf(check.name).string();
    std::error_code ignored;
    // With an error code the check does not throw; a failed lookup returns false and is handled
    // like a new map.
    if (!std::filesystem::exists(m_currentPath, ignored)) {
        AddRow(check.name, m_currentPath, false);
        if (gv::GameObject* empty = m_emptyList.Get()) empty->SetActive(false);
    }
    // Filed under the target scene before the load is requested, so the path is in place by the
    // time loading begins.
    Mail::AddPackage(Scenes::MapEditor, "MapPath", Boxed(m_currentPath));
    Scenes::LoadScene(Scenes::MapEditor);
    HideImmediately();
}

void MapEditorDialog::OnPlayClicked() {
    // The typed name is the map played: the chosen row and the field agree once a row is chosen.
    const gv::InputField* field = m_textField.Get();
    // With no text field the current map's name is used instead, where editing would check an
    // empty name and stop.
    const UserMaps::NameCheck check = UserMaps::CheckName(field ? field->text() : m_currentMapName);
    if (!check.ok() || !IsListed(check.name) || IsBroken(check.name)) return;
    m_currentPath = UserMaps::PathOf(check.name).string();
    Mail::AddPackage(Scenes::MapTest, "MapPath", Boxed(m_currentPath));
    Scenes::LoadScene(Scenes::MapTest);
    HideImmediately();
}

void MapEditorDialog::OnDeleteClicked() {
    const DialogSystem* dialogs = DialogSystem::Instance();
    PopupDialog* popup = dialogs ? dialogs->GetDialog<PopupDialog>() : nullptr;
    // A popup that is already open may be asking something else, so the request is dropped and its
    // question stays.
    if (!popup || popup->IsActive()) return;
    const gv::Ref<MapEditorDialog> self(this);
    // The answer comes through the callback, which looks the dialog up again and deletes on Ok
    // alone; Cancel and Close leave the map as it is.
    popup->ShowLocalized(m_deleteTitleTextId, m_deleteContextTextId, DialogAction::Ok | DialogAction::Cancel | DialogAction::Close,
                         [self](DialogAction answer) {
                             MapEditorDialog* dialog = self.Get();
                             if (dialog && answer == DialogAction::Ok) dialog->Delete();
                         });
}

// Runs after the popup's Ok and takes the name from the field at that moment. A name that
// CheckName refuses deletes nothing, though the play button is already disabled by then.
void MapEditorDialog::Delete() {
    if (gv::Button* play = m_playButton.Get()) play->interactable = false;
    const gv::InputField* field = m_textField.Get();
    const UserMaps::NameCheck check = UserMaps::CheckName(field ? field->text() : std::string());
    if (!check.ok()) return;
    m_currentMapName = check.name;
    m_currentPath = UserMaps::PathOf(check.name).string();
    UserMaps::Delete(check.name);
    // Reads the maps again before the field is checked, so a name that has left the list also
    // loses its play and delete buttons. In the other order the check would still find it in the
    // old list.
    ListMaps();
    if (field) OnInputTextChanged(field->text());
}
