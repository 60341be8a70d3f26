#pragma once
// One relic of the gallery: its picture and localised name; a found relic shows them on its lit
// panel, a relic still to be found shows its picture dark under a lock.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GVData/RelicViewData.h"

class RelicItem : public gv::Component {
    GV_COMPONENT(RelicItem)
public:
    // Drawn when the art has no picture of this relic.
    static constexpr const char* kFallbackPicture = "pickup/relic";

    void Reflect(gv::Reflector& r) override;

    void Init(const GVData::RelicItemData& entry);
    const GVData::RelicItemData& relic() const { return m_relic; }
    bool found() const { return m_found; }

private:
    gv::Ref<gv::Image> m_previewImage;
    gv::Ref<gv::Text> m_text;
    gv::Ref<gv::GameObject> m_locker;
    gv::Ref<gv::GameObject> m_unlockPanel;
    gv::Color m_lockedTint{0.16f, 0.17f, 0.21f, 1.0f};
    GVData::RelicItemData m_relic;
    bool m_found = false;
};
