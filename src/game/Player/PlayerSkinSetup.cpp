#include "game/Player/PlayerSkinSetup.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"

void PlayerSkinSetup::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&PlayerSkinSetup::OnPlayerSkinSelected>(Events::OnPlayerSkinSelected);
}

void PlayerSkinSetup::Awake() { Messenger::RegisterAll(*this); }

void PlayerSkinSetup::Start() {
    m_skeletonAnimation = gameObject().GetComponentInChildren<gv::SkeletonAnimation>(true);
    SetupSkin();
}

void PlayerSkinSetup::OnPlayerSkinSelected() { SetupSkin(); }

void PlayerSkinSetup::SetupSkin() {
    const GVData::Skin selection = Context::Data().GetSkin();
    gv::SkeletonAnimation* animation = m_skeletonAnimation.Get();
    if (animation && animation->valid()) {
        std::vector<std::string> missing;
        animation->ChangeSkin(CharacterLook::Assemble(animation->skeleton().Data(), selection.head, selection.body,
                                                      selection.legs, &missing));
        // The catalogue only offers parts the rig has; a save from elsewhere may still name others.
        for (const std::string& skin : missing) GVDebug::LogWarning(*this, "the rig has no skin " + skin);
    }
    SetupTrail(selection.trail);
}

void PlayerSkinSetup::SetupTrail(const std::string& trailName) {
    if (gv::GameObject* previous = m_trail.Get()) world().Destroy(previous);
    m_trail = nullptr;
    const std::string templateName = Context::Instance()->PlayerViewData().GetTrail(trailName);
    if (templateName.empty()) return;
    const gv::ObjectTemplate* trailTemplate = gv::Resources::FindTemplate(templateName);
    if (!trailTemplate) {
        GVDebug::LogWarning(*this, "no trail template '" + templateName + "'");
        return;
    }
    try {
        m_trail = gv::Instantiate(*trailTemplate, &transform());
    } catch (const gv::LoadError& error) {
        GVDebug::LogError(*this, std::string("the trail cannot be built: ") + error.what());
    }
}
