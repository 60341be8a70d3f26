#pragma once
// A character rig on an interface element (the character screen's preview): it plays its rig on
// unscaled time, so it moves while the game is paused, and draws it inside its RectTransform with
// the rig's root at the rectangle's bottom centre (moved by rootOffset) and `viewUnits` rig units
// across the rectangle's height.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Notice.h"
#include "engine/Math/Vec2.h"
#include "engine/Skeleton/AnimationState.h"
#include "engine/Skeleton/Skeleton.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace gv {

class TextureAtlas;

class SkeletonGraphic : public Graphic {
    GV_COMPONENT(SkeletonGraphic)
public:
    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void DrawUI(UIDrawContext& context, const RectTransform& rect) override;

    // Uses a rig loaded elsewhere; starts the configured skin and animation.
    void SetData(std::shared_ptr<const SkeletonData> data);
    // The rig's shared data (skins to assemble a look from), or null before a rig is set.
    const SkeletonData* data() const { return m_data.get(); }
    bool valid() const { return m_skeleton.has_value(); }
    Notice<> OnRebuild;
    bool ChangeSkin(std::string_view skinName);
    void ChangeSkin(Skin skin);
    Skeleton& skeleton() { return *m_skeleton; }
    AnimationState& state() { return *m_state; }
    float timeScale = 1.0f;

    // Advances the animation by `seconds` and poses the skeleton (Update does it with the frame's
    // unscaled time).
    void Advance(float seconds);
    // The rig's triangles in screen pixels for `screen` (the element's rectangle on the screen, y
    // down), two per shown attachment, back to front, faded by `alpha`; kept in this graphic until
    // the next call, so drawing every frame allocates nothing.
    void BuildGeometry(const TextureAtlas& atlas, const UIRect& screen, float alpha = 1.0f);
    const std::vector<SDL_Vertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }

private:
    std::string m_rig;  // rig file under assets/
    std::string m_skin;
    std::string m_animation;
    bool m_loop = true;
    float m_viewUnits = 2.0f;
    Vec2 m_rootOffset{0.0f, 0.15f};  // rig units from the bottom centre

    std::shared_ptr<const SkeletonData> m_data;
    std::optional<Skeleton> m_skeleton;
    std::optional<AnimationState> m_state;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace gv
