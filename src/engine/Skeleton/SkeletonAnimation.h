#pragma once
// A character rig on an object: each frame it advances its animation state, poses the skeleton at
// the object's position and scale, and draws every slot's attachment from the game's atlas.

#include <memory>
#include <optional>
#include <string>

#include "engine/Render/Renderable.h"
#include "engine/Core/Notice.h"
#include "engine/Math/Color.h"
#include "engine/Skeleton/AnimationState.h"
#include "engine/Skeleton/Skeleton.h"

namespace gv {

class SkeletonAnimation : public Renderable {
    GV_COMPONENT(SkeletonAnimation)
public:
    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void Draw(RenderContext& context) override;

    // Uses a rig loaded elsewhere (shared between characters); starts the configured skin and animation.
    void SetData(std::shared_ptr<const SkeletonData> data);
    bool HasRig() const { return m_skeleton.has_value(); }
    // Ready to be read: the rig is loaded and posed. Bones found before a rebuild are stale after it.
    bool valid() const { return m_skeleton.has_value(); }
    // Raised after the skeleton was rebuilt (new rig data or a new skin), so holders of bones look again.
    Notice<> OnRebuild;
    // Raised for every event key the animations cross ("Step" of the run cycle), whatever rig data
    // the character is given later.
    Notice<const RigEvent&> OnAnimationEvent;
    // Puts a new skin on the character (a named skin of the rig, or one assembled from parts).
    bool ChangeSkin(std::string_view skinName);
    void ChangeSkin(Skin skin);
    Skeleton& skeleton() { return *m_skeleton; }
    AnimationState& state() { return *m_state; }
    float timeScale = 1.0f;
    // Multiplies every slot's own colour when drawn, so the whole character can fade or flash
    // without touching what its animations set.
    Color color() const { return m_color; }
    void SetColor(Color tint) { m_color = tint; }
    // A flat tinted copy of the character drawn one order step behind it, shifted by `offset` in
    // world units whichever way the character faces; a clear colour draws none.
    void SetShadow(Vec2 offset, Color tint) {
        m_shadowOffset = offset;
        m_shadowColor = tint;
    }
    Color shadowColor() const { return m_shadowColor; }
    Vec2 shadowOffset() const { return m_shadowOffset; }

private:
    // Puts the skeleton where the object stands, with the animation's current pose.
    void Pose();

    std::string m_rig;  // rig file under assets/
    std::string m_skin;
    std::string m_animation;
    bool m_loop = true;
    Color m_color = Color::White();
    Color m_shadowColor = Color::Clear();
    Vec2 m_shadowOffset{};
    // A character made during a frame is drawn before its first Update: it is posed on demand then,
    // so it never shows at the world origin for a frame.
    bool m_posed = false;
    std::optional<Skeleton> m_skeleton;
    std::optional<AnimationState> m_state;
};

}  // namespace gv
