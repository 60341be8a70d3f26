#pragma once
// The character window: four steppers choose the head, body, legs and trail; the figure in the
// window wears the choice at once (its trail streaming behind it). While every chosen part is owned
// the window offers to apply the look; otherwise it shows the total price of the parts not owned
// and offers to buy them, which also applies the look. What is shown is a draft: closing the window
// any other way keeps the saved look, and the next opening shows the saved look again.

#include <cstdint>
#include <string>

#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Skeleton/SkeletonGraphic.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/UI/Dialogs/Dialog.h"
#include "game/UI/Selector.h"

class TrailPreview;

class CharacterDialog : public Dialog {
    GV_COMPONENT(CharacterDialog)
public:
    static constexpr const char* HeadKey = "head_";
    static constexpr const char* BodyKey = "body_";
    static constexpr const char* LegsKey = "legs_";
    static constexpr const char* TrailKey = "trail_";
    // The price text when the coins do not reach it.
    static constexpr gv::Color kShortColor{0.88f, 0.28f, 0.25f, 1.0f};

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;

    void OnApplied();
    void OnBuyClicked();
    void OnHeadChanged(int32_t index);
    void OnBodyChanged(int32_t index);
    void OnLegsChanged(int32_t index);
    void OnTrailChanged(int32_t index);
    // Buttons and price for the chosen parts; answers the price of the parts not owned.
    int32_t UpdateAvailable();

    Selector* headSelector() const { return m_headSelector.Get(); }
    Selector* bodySelector() const { return m_bodySelector.Get(); }
    Selector* legsSelector() const { return m_legsSelector.Get(); }
    Selector* trailSelector() const { return m_trailSelector.Get(); }

private:
    void FillSelectors();
    void WireSelectors();
    gv::Routine LoadSavedLook();
    void ShowSavedLook();
    void PartChanged();
    void UpdatePreview();
    void UpdateTrailPreview(const std::string& trailName);
    std::string Current(const gv::Ref<Selector>& selector) const;

    gv::Ref<gv::GameObject> m_skinTab;
    gv::Ref<gv::GameObject> m_spellTab;
    gv::Ref<gv::SkeletonGraphic> m_skinPreview;
    gv::Ref<TrailPreview> m_trailPreview;
    gv::Ref<Selector> m_headSelector;
    gv::Ref<Selector> m_bodySelector;
    gv::Ref<Selector> m_legsSelector;
    gv::Ref<Selector> m_trailSelector;
    gv::Ref<gv::Button> m_applyButton;
    gv::Ref<gv::Button> m_buyButton;
    gv::Ref<gv::Button> m_closeButton;
    gv::Ref<gv::Text> m_priceText;
    gv::Ref<gv::Text> m_shortText;  // "not enough coins", beside the buy button
    gv::Color m_priceColor{0.95f, 0.78f, 0.25f, 1.0f};
    std::string m_shownTrail;
};
