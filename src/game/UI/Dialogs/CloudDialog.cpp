/*
 * Lets the player pick a cloud save, write the progress to it or load it back. Opening clears the
 * choice and asks the service for its saves; the answer reaches ShowList, which rebuilds the rows,
 * and a click on a row goes through Select. The choice is two fields: m_chosen false means nothing
 * picked, m_chosen true with an empty m_selected means the new-save row. Saving and loading read
 * that pair, or ask the service's picker when nothing is picked. Answers may come later, so
 * callbacks hold a Ref and check it before touching the dialog.
 */
#include "game/UI/Dialogs/CloudDialog.h"

#include <ctime>
#include <set>

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "engine/Render/SpritePng.h"
#include "game/Art/ArtAtlas.h"
#include "game/GVData/Context.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Localization/LocalizationService.h"
#include "game/Messenger/Messenger.h"
#include "game/Services/Cloud/FolderCloudBackend.h"
#include "game/Services/Cloud/MyCloud.h"
#include "game/UI/ButtonWiring.h"
#include "game/UI/Dialogs/Toast.h"

void CloudDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("saveTimeText", saveTimeText);
    r.Field("saveButton", saveButton);
    r.Field("loadButton", loadButton);
    r.Field("m_signText", m_signText);
    r.ArtField("preview", preview);
    r.Field("savedTextKey", savedTextKey);
    r.Field("loadedTextKey", loadedTextKey);
    r.Field("saveFailedTextKey", saveFailedTextKey);
    r.Field("loadFailedTextKey", loadFailedTextKey);
    r.Field("m_signedInKey", m_signedInKey);
    r.Field("m_signedOutKey", m_signedOutKey);
    r.Field("m_lastSavedKey", m_lastSavedKey);
    r.Field("m_noSavesKey", m_noSavesKey);
    r.Field("m_newSaveKey", m_newSaveKey);
    r.Field("m_listContent", m_listContent);
    r.Field("m_saveItemPfb", m_saveItemPfb);
    r.Field("m_closeButton", m_closeButton);
    r.Field("m_rowHeight", m_rowHeight);
    r.Field("m_rowColor", m_rowColor);
    r.Field("m_chosenColor", m_chosenColor);
}

void CloudDialog::Awake() {
    Dialog::Awake();
    WireButton(saveButton.Get(), *this, &CloudDialog::OnSaveClicked);
    WireButton(loadButton.Get(), *this, &CloudDialog::OnLoadClicked);
    WireButton(m_closeButton.Get(), *this, &CloudDialog::Hide);
}

void CloudDialog::OnEnable() {
    m_chosen = false;
    m_selected.clear();
    // Until the list arrives, the buttons go by the saves kept from the previous opening, none on
    // the first.
    UpdateButtons();
    RefreshList();
}

void CloudDialog::UpdateButtons() {
    const bool signedIn = MyCloud::authenticated();
    if (gv::Button* save = saveButton.Get()) save->interactable = signedIn;
    // Loading needs a save to load: the chosen one, or with none chosen any for the service's picker.
    const bool loadable = signedIn && !m_saves.empty() && !(m_chosen && m_selected.empty());
    // With two saves listed and a user signed in, nothing chosen or a save's row chosen enables
    // loading; the new-save row disables it, having nothing behind it to load.
    if (gv::Button* load = loadButton.Get()) load->interactable = loadable;
    if (gv::Text* sign = m_signText.Get()) {
        const LocalizationManager* texts = LocalizationManager::Instance();
        const std::string& key = signedIn ? m_signedInKey : m_signedOutKey;
        sign->text = texts && !key.empty() ? texts->GetTextByKey(key) : std::string();
    }
}

void CloudDialog::RefreshList() {
    if (!MyCloud::authenticated()) {
        ShowList({});
        return;
    }
    gv::Ref<CloudDialog> self(this);
    MyCloud::ListSaves([self](bool success, std::vector<CloudSaveInfo> saves) {
        if (CloudDialog* dialog = self.Get()) dialog->ShowList(success ? std::move(saves) : std::vector<CloudSaveInfo>{});
    });
}

void CloudDialog::ShowList(std::vector<CloudSaveInfo> saves) {
    m_saves = std::move(saves);
    for (const gv::Ref<gv::Button>& row : m_rows) {
        if (gv::Button* button = row.Get()) world().Destroy(&button->gameObject());
    }
    // Both vectors are cleared and filled together: index i must mean the same row in each.
    m_rows.clear();
    m_rowNames.clear();
    const LocalizationManager* texts = LocalizationManager::Instance();
    if (MyCloud::authenticated()) {
        AddEntry({}, texts && !m_newSaveKey.empty() ? texts->GetTextByKey(m_newSaveKey) : kNewSaveEntry, 0);
    }
    for (const CloudSaveInfo& save : m_saves) {
        // The size is read before AddEntry appends, so it is the next free slot: with the new-save
        // row in slot 0, the first save gets 1 and the second 2.
        AddEntry(save.name, save.name + "   " + LocalTime(save.savedAt), m_rows.size());
    }
    if (gv::RectTransform* content = m_listContent.Get()) {
        content->anchorMin = {0.0f, 0.0f};
        content->anchorMax = {1.0f, 0.0f};
        content->pivot = {0.5f, 0.0f};
        content->anchoredPosition = {0.0f, 0.0f};
        // One slot for each row: the new-save row and three saves at the default 96 make a height
        // of 384.
        content->sizeDelta = {0.0f, m_rowHeight * static_cast<float>(m_rows.size())};
    }
    if (gv::Text* time = saveTimeText.Get()) {
        const std::string& key = m_saves.empty() ? m_noSavesKey : m_lastSavedKey;
        const std::string label = texts && !key.empty() ? texts->GetTextByKey(key) : std::string();
        // Calling front() needs a non-empty list, hence the test. The time shown is that of the
        // first save listed, so it depends on the order the service returns.
        time->text = m_saves.empty() ? label : label + " " + LocalTime(m_saves.front().savedAt);
    }
    Highlight();
    UpdateButtons();
}

void CloudDialog::AddEntry(const std::string& saveName, const std::string& label, size_t position) {
    gv::RectTransform* content = m_listContent.Get();
    if (!content || !m_saveItemPfb) return;
    gv::GameObject* row = gv::Instantiate(m_saveItemPfb.Get(), &content->transform());
    row->SetName(saveName.empty() ? kNewSaveEntry : saveName);
    if (auto* rect = row->GetComponent<gv::RectTransform>()) {
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 0.0f};
        rect->pivot = {0.5f, 0.0f};
        // Each row is 8 shorter than its slot, 88 of 96 by default, which leaves a gap between
        // neighbours.
        rect->sizeDelta = {0.0f, m_rowHeight - 8.0f};
        rect->anchoredPosition = {0.0f, m_rowHeight * static_cast<float>(position)};
    }
    if (auto* text = row->GetComponentInChildren<gv::Text>()) text->text = label;
    auto* button = row->GetComponent<gv::Button>();
    if (!button) return;
    gv::Ref<CloudDialog> self(this);
    // The name is captured by value: saveName can refer to an entry of m_saves, which the next
    // ShowList replaces.
    button->onClick.push_back([self, saveName] {
        if (CloudDialog* dialog = self.Get()) dialog->Select(saveName);
    });
    m_rows.emplace_back(button);
    m_rowNames.push_back(saveName);
}

void CloudDialog::Select(const std::string& saveName) {
    m_chosen = true;
    m_selected = saveName;
    Highlight();
    UpdateButtons();
}

void CloudDialog::Highlight() {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        gv::Button* row = m_rows[i].Get();
        if (!row) continue;
        // The m_chosen test matters because m_selected starts empty, just like the new-save row's
        // name; without it that row would look chosen on opening.
        row->SetTintColors(m_chosen && m_rowNames[i] == m_selected ? m_chosenColor : m_rowColor);
    }
}

// Tries the default name, then the same name followed by 2, 3 and so on, until one is not in the
// last list received. With the plain name and number 2 taken, the result ends in 3. The list is
// finite, so the search ends.
std::string CloudDialog::FreshSaveName() const {
    std::set<std::string> taken;
    for (const CloudSaveInfo& save : m_saves) taken.insert(save.name);
    std::string name = FolderCloudBackend::kDefaultSaveName;
    for (int n = 2; taken.count(name) != 0; ++n) name = std::string(FolderCloudBackend::kDefaultSaveName) + " " + std::to_string(n);
    return name;
}

void CloudDialog::OnSaveClicked() {
    if (!MyCloud::authenticated()) return;
    if (m_chosen) {
        // An empty choice is the new-save row and gets an unused name; a named one is saved over.
        SaveAs(m_selected.empty() ? FreshSaveName() : m_selected);
        return;
    }
    gv::Ref<CloudDialog> self(this);
    MyCloud::ShowSelectUI(true, false, [self](bool success, std::string name) {
        CloudDialog* dialog = self.Get();
        if (dialog && success) dialog->SaveAs(name);
    });
}

void CloudDialog::OnLoadClicked() {
    if (!MyCloud::authenticated()) return;
    if (m_chosen) {
        // The new-save row has nothing to load, so the click ends here without opening the
        // service's picker.
        if (!m_selected.empty()) LoadFrom(m_selected);
        return;
    }
    gv::Ref<CloudDialog> self(this);
    MyCloud::ShowSelectUI(false, false, [self](bool success, std::string name) {
        CloudDialog* dialog = self.Get();
        if (dialog && success) dialog->LoadFrom(name);
    });
}

void CloudDialog::SaveAs(const std::string& name) {
    Context* context = Context::Instance();
    if (!context) return;
    // The dialog starts closing before the result is known, which is why the outcome is told by a
    // Toast.
    Hide();
    gv::Ref<CloudDialog> self(this);
    context->SaveToCloud(name, gv::EncodeSpritePng(gv::ArtAtlas::Shared(), preview), [self](bool success) {
        CloudDialog* dialog = self.Get();
        if (!dialog) return;
        Toast::Show(dialog->CloudText(success ? dialog->savedTextKey : dialog->saveFailedTextKey));
        dialog->UpdateButtons();
    });
}

void CloudDialog::LoadFrom(const std::string& name) {
    Context* context = Context::Instance();
    if (!context) return;
    Hide();
    gv::Ref<CloudDialog> self(this);
    // After a success, the save and the two events run even if the dialog is gone; only the
    // notices need it, for their text keys.
    context->LoadFromCloud(name, [self](bool success) {
        CloudDialog* dialog = self.Get();
        if (!success) {
            if (dialog) Toast::Show(dialog->CloudText(dialog->loadFailedTextKey));
            return;
        }
        // The loaded progress is this device's progress from now on: it is kept at once.
        if (Context* loaded = Context::Instance()) loaded->Save();
        if (dialog) Toast::Show(dialog->CloudText(dialog->loadedTextKey));
        Messenger::Invoke(Events::OnUIUpdated);
        Messenger::Invoke(Events::OnPlayerSkinSelected);
    });
}

std::string CloudDialog::CloudText(const std::string& key) const {
    auto* service = Tarn::Localization::LocalizationService::Instance();
    // Without a service the key itself becomes the text; a service not yet loaded is initialized
    // on first need.
    if (!service) return key;
    if (!service->IsLoaded()) service->Initialize();
    return service->GetTextByKey(key);
}

std::string CloudDialog::LocalTime(const std::string& utcStamp) {
    std::tm utc{};
    // The length is checked because strptime ignores text after the part it matched; a full stamp
    // of this form has exactly 20 characters.
    if (utcStamp.size() != 20 || !strptime(utcStamp.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc)) return utcStamp;
    // timegm reads the fields as UTC, where mktime would take them as local time. On a device at
    // UTC+2, 10:11 comes out as 12:11.
    const std::time_t when = timegm(&utc);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}
