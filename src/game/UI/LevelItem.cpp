/*
 * Init ties a tile to one level of a set and dresses it according to the player's progress:
 * whether a record for the level exists decides between open and locked, and the record's module
 * count colours the marks. A click relies on what Init stored; on an open tile it makes the level
 * current, saves and starts it.
 */
#include "game/UI/LevelItem.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/GVData/Context.h"
#include "game/Helpers/LevelStart.h"

void LevelItem::Reflect(gv::Reflector& r) {
    r.Field("indexText", indexText);
    r.Field("m_modulePanel", m_modulePanel);
    r.Field("lockerImage", lockerImage);
    r.Field("unlockedColor", unlockedColor);
    r.Field("lockedColor", lockedColor);
    r.Field("m_moduleImages", m_moduleImages);
    r.Field("m_background", m_background);
    r.Field("m_sprintColor", m_sprintColor);
    r.Field("m_coreColor", m_coreColor);
}

void LevelItem::Awake() {
    if (auto* button = gameObject().GetComponent<gv::Button>()) {
        gv::Ref<LevelItem> self(this);
        button->onClick.push_back([self] {
            if (LevelItem* item = self.Get()) item->OnLevelItemClicked();
        });
    }
}

void LevelItem::Init(GVData::LevelType levelType, const GVData::LevelItemData* levelViewData, int32_t index) {
    if (!levelViewData) return;
    GVData::CheckedLevelType(levelType);
    m_levelType = levelType;
    // Copied, because the click needs the data long after Init has returned and the caller's
    // pointer may be gone by then.
    m_levelViewData = *levelViewData;
    m_index = index;
    // A level is open exactly when the progress holds a record for it; the record is also read for
    // the module marks below.
    const GVData::GLevelData* record = Context::Data().FindLevelDataById(levelType, levelViewData->id);
    m_isEnable = record != nullptr;
    gv::Color tint = GVData::CheckedLevelType(levelType) == GVData::LevelType::Core ? m_coreColor : m_sprintColor;
    // A locked tile wears its set's colour darkened, so the open ones stand out.
    if (!m_isEnable) tint = {tint.r * kLockedShade, tint.g * kLockedShade, tint.b * kLockedShade, tint.a};
    auto* button = gameObject().GetComponent<gv::Button>();
    gv::Image* background = m_background.Get();
    // The button tints its own picture by its state: the set's colour becomes the button's.
    if (button && background && &background->gameObject() == &gameObject()) {
        button->SetTintColors(tint);
    } else if (background) {
        // Reached when the picture sits on another object or the tile has no button, so the colour
        // goes straight onto the image.
        background->color = tint;
    }
    if (gv::Image* lock = lockerImage.Get()) lock->gameObject().SetActive(!m_isEnable);
    if (gv::GameObject* panel = m_modulePanel.Get()) panel->SetActive(m_isEnable);
    if (gv::Text* number = indexText.Get()) {
        number->gameObject().SetActive(m_isEnable);
        number->text = std::to_string(index);
    }
    // A locked tile has no record to read, so its marks keep their colours; the module panel was
    // switched off above.
    if (!record) return;
    for (size_t k = 0; k < m_moduleImages.size(); ++k) {
        if (gv::Image* mark = m_moduleImages[k].Get()) {
            // Marks count from 0 but modules from 1: with 2 modules, marks 0 and 1 get the
            // unlocked colour and mark 2 the locked one.
            mark->color = record->modules >= static_cast<int32_t>(k + 1) ? unlockedColor : lockedColor;
        }
    }
}

void LevelItem::OnLevelItemClicked() {
    if (!m_isEnable) return;
    Context* context = Context::Instance();
    if (!context) return;
    // Set before Save, so the saved progress already names this level as the current one when play
    // starts.
    context->Progress().SetCurrentLevelId(m_levelType, m_levelViewData.id);
    context->Save();
    LevelStart::PlayHandMadeLevel(m_levelViewData);
}
