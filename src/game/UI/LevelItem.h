#pragma once
// One tile of the level list: the level's number and its three module marks (lit for each module
// found) when it is open, a lock when it is not; tinted by its set. A click on an open tile makes it
// the set's current level, saves, and plays it; a locked tile ignores clicks.

#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GVData/LevelType.h"
#include "game/GVData/LevelViewData.h"

class LevelItem : public gv::Component {
    GV_COMPONENT(LevelItem)
public:
    static constexpr int kModuleMarks = 3;
    // How much of its set's colour a locked tile keeps.
    static constexpr float kLockedShade = 0.55f;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    // Does nothing without a catalogue entry; a set other than Sprint or Core throws.
    void Init(GVData::LevelType levelType, const GVData::LevelItemData* levelViewData, int32_t index);
    void OnLevelItemClicked();

    bool isEnable() const { return m_isEnable; }
    int32_t index() const { return m_index; }
    GVData::LevelType levelType() const { return m_levelType; }
    const GVData::LevelItemData& levelViewData() const { return m_levelViewData; }

    gv::Ref<gv::Text> indexText;
    gv::Ref<gv::Image> lockerImage;
    gv::Color unlockedColor{0.25f, 0.83f, 0.42f, 1.0f};
    gv::Color lockedColor{0.2f, 0.22f, 0.26f, 1.0f};

private:
    gv::Ref<gv::GameObject> m_modulePanel;
    std::vector<gv::Ref<gv::Image>> m_moduleImages;
    gv::Ref<gv::Image> m_background;
    gv::Color m_sprintColor{0.0f, 1.0f, 1.0f, 1.0f};
    gv::Color m_coreColor{1.0f, 0.0f, 0.0f, 1.0f};

    GVData::LevelItemData m_levelViewData;
    GVData::LevelType m_levelType = GVData::LevelType::Sprint;
    bool m_isEnable = false;
    int32_t m_index = 0;
};
