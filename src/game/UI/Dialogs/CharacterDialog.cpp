/*
 * Lets the player try, buy and apply a look made of four parts. The selectors hold the draft: each
 * change runs PartChanged, which reads the chosen names back to refresh the buttons, the price and
 * the preview. Enabling the window overwrites the draft with the saved look at the end of the
 * frame. Applying writes the draft into the progress, saves it and announces it; buying first adds
 * the missing parts to the owned lists and then goes through the same apply path.
 */
#include "game/UI/Dialogs/CharacterDialog.h"

#include <algorithm>
#include <vector>

#include "engine/Core/EndOfFrame.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Render/ParticleEmitter.h"
#include "engine/Render/TrailRenderer.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"
#include "game/Messenger/Messenger.h"
#include "game/Player/CharacterLook.h"
#include "game/Services/Analytics/AnalyticsEvents.h"
#include "game/Services/Analytics/MyAnalytics.h"
#include "game/UI/ButtonWiring.h"
#include "game/UI/Selector.h"
#include "game/UI/TrailPreview.h"

namespace {

// Keeps the catalogue's order, so a selector's values run in the same order as the catalogue
// entries.
template <class Element>
std::vector<std::string> Names(const std::vector<Element>& elements) {
    std::vector<std::string> names;
    names.reserve(elements.size());
    for (const Element& element : elements) names.push_back(element.name);
    return names;
}

// The first entry with the name wins. A name the catalogue lacks costs 0, so it adds nothing to a
// total.
template <class Element>
int32_t PriceOf(const std::vector<Element>& elements, const std::string& name) {
    for (const Element& element : elements) {
        if (element.name == name) return element.price;
    }
    return 0;
}

bool Owns(const std::vector<std::string>& owned, const std::string& name) {
    return std::find(owned.begin(), owned.end(), name) != owned.end();
}

// One part of a look: its chosen name, the owned list it joins and its analytics parameter.
struct Part {
    std::string name;
    // Points at the list inside the player's progress, not at a copy, so adding through it unlocks
    // the part there.
    std::vector<std::string>* owned;
    const char* parameter;
};

}  // namespace

void CharacterDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_skinTab", m_skinTab);
    r.Field("m_spellTab", m_spellTab);
    r.Field("m_skinPreview", m_skinPreview);
    r.Field("m_trailPreview", m_trailPreview);
    r.Field("m_headSelector", m_headSelector);
    r.Field("m_bodySelector", m_bodySelector);
    r.Field("m_legsSelector", m_legsSelector);
    r.Field("m_trailSelector", m_trailSelector);
    r.Field("m_applyButton", m_applyButton);
    r.Field("m_buyButton", m_buyButton);
    r.Field("m_closeButton", m_closeButton);
    r.Field("m_priceText", m_priceText);
    r.Field("m_shortText", m_shortText);
    r.Field("m_priceColor", m_priceColor);
}

void CharacterDialog::Awake() {
    Dialog::Awake();
    // Runs at each showing, so the window opens on the skin tab whichever tab was left active
    // before.
    OnShow.Subscribe(*this, [this] {
        if (gv::GameObject* tab = m_skinTab.Get()) tab->SetActive(true);
        if (gv::GameObject* tab = m_spellTab.Get()) tab->SetActive(false);
    });
    // Filling comes before wiring, so a change that a selector reports while taking its values
    // does not yet reach the handlers.
    FillSelectors();
    WireSelectors();
    WireButton(m_applyButton.Get(), *this, &CharacterDialog::OnApplied);
    WireButton(m_buyButton.Get(), *this, &CharacterDialog::OnBuyClicked);
    WireButton(m_closeButton.Get(), *this, &CharacterDialog::Hide);
}

void CharacterDialog::FillSelectors() {
    Context* context = Context::Instance();
    if (!context) return;
    const GVData::PlayerViewData& catalogue = context->PlayerViewData();
    if (Selector* s = m_headSelector.Get()) s->SetValues(Names(catalogue.heads));
    if (Selector* s = m_bodySelector.Get()) s->SetValues(Names(catalogue.bodies));
    if (Selector* s = m_legsSelector.Get()) s->SetValues(Names(catalogue.legs));
    if (Selector* s = m_trailSelector.Get()) s->SetValues(Names(catalogue.trails));
}

void CharacterDialog::WireSelectors() {
    // The callbacks are stored in the selectors and hold a Ref instead of a bare this, so a change
    // that arrives after the dialog is gone does nothing.
    gv::Ref<CharacterDialog> self(this);
    auto wire = [self](Selector* selector, void (CharacterDialog::*handler)(int32_t)) {
        if (!selector) return;
        selector->onValueChanged.push_back([self, handler](int32_t index) {
            if (CharacterDialog* dialog = self.Get()) (dialog->*handler)(index);
        });
    };
    wire(m_headSelector.Get(), &CharacterDialog::OnHeadChanged);
    wire(m_bodySelector.Get(), &CharacterDialog::OnBodyChanged);
    wire(m_legsSelector.Get(), &CharacterDialog::OnLegsChanged);
    wire(m_trailSelector.Get(), &CharacterDialog::OnTrailChanged);
}

void CharacterDialog::OnEnable() {
    // The saved look replaces any draft once the steppers have started up.
    StartRoutine(LoadSavedLook(), "saved look");
}

gv::Routine CharacterDialog::LoadSavedLook() {
    co_await gv::EndOfFrame{};
    ShowSavedLook();
}

void CharacterDialog::ShowSavedLook() {
    Context* context = Context::Instance();
    if (!context) return;
    const GVData::Skin& saved = context->Progress().GetSkin();
    if (Selector* s = m_bodySelector.Get()) s->SetCurrentValue(saved.body);
    if (Selector* s = m_headSelector.Get()) s->SetCurrentValue(saved.head);
    if (Selector* s = m_legsSelector.Get()) s->SetCurrentValue(saved.legs);
    if (Selector* s = m_trailSelector.Get()) s->SetCurrentValue(saved.trail);
    // Refreshed explicitly, so the buttons and the preview match the saved look even if setting
    // the selectors reported no change.
    UpdateAvailable();
    UpdatePreview();
}

// The index is not needed in these four handlers: the refresh reads all chosen names from the
// selectors, since the price and the buttons depend on the whole look.
void CharacterDialog::OnHeadChanged(int32_t) { PartChanged(); }
void CharacterDialog::OnBodyChanged(int32_t) { PartChanged(); }
void CharacterDialog::OnLegsChanged(int32_t) { PartChanged(); }
void CharacterDialog::OnTrailChanged(int32_t) { PartChanged(); }

void CharacterDialog::PartChanged() {
    UpdateAvailable();
    UpdatePreview();
}

// A missing selector reads as an empty name, so callers can go on without a check of their own.
std::string CharacterDialog::Current(const gv::Ref<Selector>& selector) const {
    const Selector* s = selector.Get();
    return s ? s->CurrentValue() : std::string();
}

// Adds up the catalogue prices of the chosen parts not yet owned and sets the buttons from the
// result. With an owned head and trail, a body at 100 and legs at 50, the price is 150; a player
// with 120 coins then sees the buy button, the shortage text and the price in kShortColor.
int32_t CharacterDialog::UpdateAvailable() {
    Context* context = Context::Instance();
    if (!context) return 0;
    const GVData::PlayerViewData& catalogue = context->PlayerViewData();
    const GVData::GData& data = context->Progress();
    const GVData::UnlockedSkin& owned = data.GetMain().unlockedSkin;
    const std::string head = Current(m_headSelector), body = Current(m_bodySelector);
    const std::string legs = Current(m_legsSelector), trail = Current(m_trailSelector);
    int32_t price = 0;
    if (!Owns(owned.heads, head)) price += PriceOf(catalogue.heads, head);
    if (!Owns(owned.bodies, body)) price += PriceOf(catalogue.bodies, body);
    if (!Owns(owned.legs, legs)) price += PriceOf(catalogue.legs, legs);
    if (!Owns(owned.trails, trail)) price += PriceOf(catalogue.trails, trail);
    // Ownership is tested apart from the price, because a part priced 0 can still be missing from
    // the owned lists. It then has to go through the buy button, which adds it.
    const bool allOwned = Owns(owned.heads, head) && Owns(owned.bodies, body) && Owns(owned.legs, legs) &&
                          Owns(owned.trails, trail);
    if (gv::Button* buy = m_buyButton.Get()) buy->gameObject().SetActive(!allOwned);
    if (gv::Button* apply = m_applyButton.Get()) apply->gameObject().SetActive(allOwned);
    const bool affordable = data.GetMain().coins >= price;
    if (gv::Text* shortText = m_shortText.Get()) shortText->gameObject().SetActive(!allOwned && !affordable);
    // The price text is left as it was when everything is owned; the total is 0 in that case.
    if (allOwned) return 0;
    if (gv::Text* text = m_priceText.Get()) {
        text->text = std::to_string(price);
        // Red while the coins do not reach it: the buy would take nothing.
        text->color = affordable ? m_priceColor : kShortColor;
    }
    return price;
}

void CharacterDialog::UpdatePreview() {
    // The skeleton data is dereferenced to assemble the skin, so a preview without data is skipped
    // while the trail preview is still refreshed.
    if (gv::SkeletonGraphic* preview = m_skinPreview.Get(); preview && preview->data()) {
        preview->ChangeSkin(CharacterLook::Assemble(*preview->data(), Current(m_headSelector), Current(m_bodySelector),
                                                    Current(m_legsSelector)));
    }
    UpdateTrailPreview(Current(m_trailSelector));
}

// The preview takes the colours and sizes of the trail as the level draws it: the trail's own
// template is made for a moment and read.
void CharacterDialog::UpdateTrailPreview(const std::string& trailName) {
    TrailPreview* preview = m_trailPreview.Get();
    Context* context = Context::Instance();
    // PartChanged comes here for head, body and legs changes too; an unchanged trail name returns
    // before a template is instantiated for nothing.
    if (!preview || !context || trailName == m_shownTrail) return;
    // Recorded before the template is tried, so a trail that has no template or fails to load is
    // not tried again until another name has been shown.
    m_shownTrail = trailName;
    // Cleared ahead of the template checks, so a trail without a template leaves the preview empty
    // instead of showing the previous trail.
    preview->Clear();
    const std::string trailTemplate = context->PlayerViewData().GetTrail(trailName);
    if (trailTemplate.empty() || !gv::Resources::HasTemplate(trailTemplate)) return;
    try {
        gv::GameObject* probe = gv::Instantiate(trailTemplate, &transform());
        // A layer on a child of the trail sits at that child's height.
        auto height = [probe](const gv::Component& layer) {
            // A layer on the probe itself counts as 0 wherever the probe stands in the window; one
            // on a child at local y 0.4 gives 0.4.
            return &layer.gameObject() == probe ? 0.0f : layer.transform().localPosition().y;
        };
        std::vector<gv::TrailRenderer*> ribbons;
        probe->GetComponentsInChildren(ribbons, true);
        for (const gv::TrailRenderer* trail : ribbons) {
            preview->AddRibbon({trail->startColor(), trail->endColor(), trail->startWidth(), trail->endWidth(), height(*trail)});
        }
        std::vector<gv::ParticleEmitter*> emitters;
        probe->GetComponentsInChildren(emitters, true);
        for (const gv::ParticleEmitter* emitter : emitters) {
            preview->AddPuffs({emitter->sprite(), emitter->startColor(), emitter->endColor(), emitter->startSize(),
                               emitter->endSize(), height(*emitter)});
        }
        // The probe goes only after both the ribbons and the emitters have been read, since the
        // pointers in the two lists belong to its objects.
        world().Destroy(probe);
    } catch (const gv::LoadError& error) {
        // A broken template costs only the trail preview: the error is logged and the window keeps
        // working.
        GVDebug::LogError(*this, error.what());
    }
}

// Takes the look from the selectors, so whatever is shown when this runs is what gets saved. It
// does not test ownership itself: UpdateAvailable shows the apply button only for a fully owned
// look, and OnBuyClicked unlocks the parts before calling here.
void CharacterDialog::OnApplied() {
    const GVData::Skin look{Current(m_headSelector), Current(m_bodySelector), Current(m_legsSelector),
                            Current(m_trailSelector)};
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_SKIN_SELECT,
                          {MyParameter(AnalyticsEvents::PARAMETER_HEAD, look.head),
                           MyParameter(AnalyticsEvents::PARAMETER_BODY, look.body),
                           MyParameter(AnalyticsEvents::PARAMETER_LEGS, look.legs),
                           MyParameter(AnalyticsEvents::PARAMETER_EFFECT, look.trail)});
    Context* context = Context::Instance();
    if (!context) return;
    context->Progress().SetSkin(look);
    context->Save();
    // Sent after the look is set and saved, so a listener that reads the progress finds the new
    // look.
    Messenger::Invoke(Events::OnPlayerSkinSelected);
    Hide();
}

void CharacterDialog::OnBuyClicked() {
    // The price is worked out afresh from the current selectors and owned lists at the click, not
    // taken from the text on screen.
    const int32_t price = UpdateAvailable();
    Context* context = Context::Instance();
    if (!context) return;
    GVData::GData& data = context->Progress();
    // A refused purchase ends here, before a part is unlocked, logged or applied.
    if (!data.Buy(price)) return;
    GVData::UnlockedSkin& owned = data.GetMain().unlockedSkin;
    const Part parts[] = {
        {Current(m_headSelector), &owned.heads, AnalyticsEvents::PARAMETER_HEAD},
        {Current(m_bodySelector), &owned.bodies, AnalyticsEvents::PARAMETER_BODY},
        {Current(m_legsSelector), &owned.legs, AnalyticsEvents::PARAMETER_LEGS},
        {Current(m_trailSelector), &owned.trails, AnalyticsEvents::PARAMETER_EFFECT},
    };
    for (const Part& part : parts) {
        // Parts owned already are passed over, which keeps duplicates out of the lists and logs a
        // buy event only for the parts this purchase added. With only the legs missing, one name
        // is added and one event sent.
        if (Owns(*part.owned, part.name)) continue;
        part.owned->push_back(part.name);
        MyAnalytics::LogEvent(AnalyticsEvents::EVENT_SKIN_BUY, part.parameter, part.name);
    }
    Messenger::Invoke(Events::OnUIUpdated);
    // Must follow the loop: the save happens inside OnApplied, so the new unlocks have to be in
    // the progress by then.
    OnApplied();
    // All four names are owned now, so this swaps the buy button for the apply button and hides
    // the shortage text.
    UpdateAvailable();
}
