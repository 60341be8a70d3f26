/*
 * Dresses the character in the saved look, once at Start and again whenever a skin selection is
 * announced. Both paths read the look afresh and pass it to Assemble, which changes the rig's skin
 * and replaces the trail object.
 */
#include "game/Player/PlayerSkinSetup.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"
#include "game/Messenger/Messenger.h"
#include "game/Player/CharacterLook.h"

void PlayerSkinSetup::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&PlayerSkinSetup::OnPlayerSkinSelected>(Events::OnPlayerSkinSelected);
}

// Registered before Start finds the skeleton; a selection heard in between changes only the trail,
// and Start then applies the whole look.
void PlayerSkinSetup::Awake() { Messenger::RegisterAll(*this); }

void PlayerSkinSetup::Start() {
    m_skeletonAnimation = gameObject().GetComponentInChildren<gv::SkeletonAnimation>(true);
    Assemble(SavedLook());
}

void PlayerSkinSetup::OnPlayerSkinSelected() { Assemble(SavedLook()); }

GVData::Skin PlayerSkinSetup::SavedLook() const {
    // The game's start made the context long before a level runs; looking it up must not make one.
    if (Context* context = world().FindObjectOfType<Context>(true)) return context->Progress().GetSkin();
    return {kFallbackLook, kFallbackLook, kFallbackLook, kFallbackLook};
}

// The trail does not depend on the rig, so it is replaced even when the skeleton is not valid.
// Parts the rig lacks are only warned about.
void PlayerSkinSetup::Assemble(const GVData::Skin& look) {
    gv::SkeletonAnimation* anim = m_skeletonAnimation.Get();
    if (anim && anim->valid()) {
        std::vector<std::string> missing;
        anim->ChangeSkin(CharacterLook::Assemble(anim->skeleton().Data(), look.head, look.body, look.legs, &missing));
        for (const std::string& part : missing) GVDebug::LogWarning(*this, "the rig has no skin '" + part + "'");
    }
    ReplaceTrail(look.trail);
    m_worn = look;
    // Keeps m_worn to what is really shown: a trail that could not be created is not recorded.
    if (!m_trail.Get()) m_worn.trail.clear();
}

void PlayerSkinSetup::ReplaceTrail(const std::string& trailName) {
    if (gv::GameObject* old = m_trail.Get()) world().Destroy(old);
    // Cleared before the early returns below, so each failure leaves no trail and Assemble can
    // tell by the empty reference.
    m_trail.Reset();
    const Context* context = world().FindObjectOfType<Context>(true);
    if (!context) return;  // no catalogue to find the trail in
    const std::string trailTemplate = context->PlayerViewData().GetTrail(trailName);
    if (trailTemplate.empty() || !gv::Resources::HasTemplate(trailTemplate)) return;
    try {
        m_trail = gv::Instantiate(trailTemplate, &transform());
    } catch (const gv::LoadError& error) {
        // A broken template costs the character its trail, not the level its start.
        GVDebug::LogError(*this, error.what());
    }
}
