#pragma once
// Cloud save: copies the progress to the cloud-save service with a picture, lists the saves there
// with the times they were written, and loads one back in place of the progress on this device.
// Both buttons work only while the service has a signed-in user. A save or a load that fails (the
// service refuses, the copy is damaged) changes nothing here and says so in a notice.
//
// The list is the game's own picker: a save chosen in it is the one saved over or loaded; with none
// chosen the service's own picker decides; "new save" makes a save under a fresh name.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/TemplateRef.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Services/Cloud/CloudBackend.h"
#include "game/UI/Dialogs/Dialog.h"

class CloudDialog : public Dialog {
    GV_COMPONENT(CloudDialog)
public:
    static constexpr const char* kNewSaveEntry = "New save";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;

    void OnSaveClicked();
    void OnLoadClicked();
    // Chooses a listed save by name; empty chooses a new save.
    void Select(const std::string& saveName);
    // "2026-01-02T10:11:12Z" (UTC) as this device's local time "2026-01-02 12:11"; other text as it is.
    static std::string LocalTime(const std::string& utcStamp);

    const std::vector<CloudSaveInfo>& saves() const { return m_saves; }
    const std::string& selected() const { return m_selected; }

private:
    void UpdateButtons();
    void RefreshList();
    void ShowList(std::vector<CloudSaveInfo> saves);
    void AddEntry(const std::string& saveName, const std::string& label, size_t position);
    void Highlight();
    std::string FreshSaveName() const;
    void SaveAs(const std::string& name);
    void LoadFrom(const std::string& name);
    std::string CloudText(const std::string& key) const;

    gv::Ref<gv::Text> saveTimeText;
    gv::Ref<gv::Button> saveButton;
    gv::Ref<gv::Button> loadButton;
    gv::Ref<gv::Text> m_signText;  // whether the service has a signed-in user
    std::string preview;           // picture stored with a save
    std::string savedTextKey = "text_saved";
    std::string loadedTextKey = "text_loaded";
    std::string saveFailedTextKey = "text_save_failed";
    std::string loadFailedTextKey = "text_load_failed";
    std::string m_signedInKey;
    std::string m_signedOutKey;
    std::string m_lastSavedKey;
    std::string m_noSavesKey;
    std::string m_newSaveKey;
    gv::Ref<gv::RectTransform> m_listContent;
    gv::TemplateRef m_saveItemPfb;
    gv::Ref<gv::Button> m_closeButton;
    float m_rowHeight = 96.0f;
    gv::Color m_rowColor{0.36f, 0.39f, 0.45f, 1.0f};
    gv::Color m_chosenColor{0.25f, 0.78f, 0.88f, 1.0f};

    std::vector<CloudSaveInfo> m_saves;
    std::vector<gv::Ref<gv::Button>> m_rows;
    std::vector<std::string> m_rowNames;  // the save each row chooses ("" for a new save)
    std::string m_selected;
    bool m_chosen = false;  // a row was chosen since the dialog opened
};
