#pragma once
// Dresses the character in the look the player chose: one skin assembled from the rig's head, body
// and legs parts, and the chosen trail behind it. Assembled on the first frame and again whenever a
// new look is selected.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "game/GVData/Skin.h"
#include "game/Messenger/HandlerMarks.h"

class PlayerSkinSetup : public gv::Component {
    GV_COMPONENT(PlayerSkinSetup)
    MESSENGER_LISTENER(PlayerSkinSetup)
public:
    static constexpr const char* HeadKey = "head_";
    static constexpr const char* BodyKey = "body_";
    static constexpr const char* LegsKey = "legs_";
    static constexpr const char* TrailKey = "trail_";
    // Worn, without a trail, when no progress is loaded (tools and tests that run a level without the
    // game's start).
    static constexpr const char* kFallbackLook = "punk";

    void Awake() override;
    void Start() override;
    void OnPlayerSkinSelected();

    // Wears `look` (what the saved progress holds in the game).
    void Assemble(const GVData::Skin& look);
    gv::GameObject* trail() const { return m_trail.Get(); }
    // The look last assembled (its trail empty when none could be made).
    const GVData::Skin& worn() const { return m_worn; }

private:
    GVData::Skin SavedLook() const;
    void ReplaceTrail(const std::string& trailName);

    gv::Ref<gv::SkeletonAnimation> m_skeletonAnimation;
    gv::Ref<gv::GameObject> m_trail;
    GVData::Skin m_worn;
};
