#pragma once
// Dresses the character in the saved look: one skin assembled from the chosen head, body and legs
// parts of the rig, and the chosen trail made a child of the character. Done on its first frame and
// again whenever a new look is selected.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "game/Messenger/Messenger.h"
#include "game/Player/CharacterLook.h"

class PlayerSkinSetup : public gv::Component {
    GV_COMPONENT(PlayerSkinSetup)
    MESSENGER_LISTENER(PlayerSkinSetup)
public:
    static constexpr const char* HeadKey = CharacterLook::kHeadKey;
    static constexpr const char* BodyKey = CharacterLook::kBodyKey;
    static constexpr const char* LegsKey = CharacterLook::kLegsKey;
    // Not used to assemble: trails are found by name in the catalogue.
    static constexpr const char* TrailKey = "trail_";

    void Awake() override;
    void Start() override;

    void OnPlayerSkinSelected();
    // Puts the saved selection on the character.
    void SetupSkin();
    gv::GameObject* CurrentTrail() const { return m_trail.Get(); }

private:
    void SetupTrail(const std::string& trailName);

    gv::Ref<gv::SkeletonAnimation> m_skeletonAnimation;
    gv::Ref<gv::GameObject> m_trail;
};
