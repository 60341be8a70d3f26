/*
 * Plays a rig on a scene object and queues its pictures for drawing. Awake loads the configured
 * rig and hands it to SetData, which builds the skeleton and the animation state from the same
 * data; both are filled together, so testing the skeleton is enough before using the state. Update
 * advances time and Pose writes the result into the bones, while Draw reads the slots and emits
 * one quad per visible picture, plus one for its shadow.
 */
#include "engine/Skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"
#include "engine/Skeleton/AttachmentQuad.h"
#include "engine/Skeleton/SkeletonLoader.h"

namespace gv {

void SkeletonAnimation::Reflect(Reflector& r) {
    r.Field("rig", m_rig);
    r.Field("skin", m_skin);
    r.Field("animation", m_animation);
    r.Field("loop", m_loop);
    r.Field("timeScale", timeScale);
    r.Field("color", m_color);
    ReflectPlace(r);
}

void SkeletonAnimation::Awake() {
    if (!m_rig.empty() && !m_skeleton) SetData(SkeletonLoader::LoadFile(Resources::PathOf(m_rig).string()));
}

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    m_skeleton.emplace(data);
    m_state.emplace(data);
    // The state is replaced with each new rig while OnAnimationEvent stays on the component, so
    // forwarding through it keeps listeners subscribed. The lambda holds this component's address.
    m_state->onEvent = [this](int, const RigAnimation&, const RigEvent& event) { OnAnimationEvent.Raise(event); };
    // A skin name the rig lacks is ignored here, and the skeleton stays on its default skin.
    if (!m_skin.empty()) m_skeleton->SetSkin(m_skin);
    if (!m_animation.empty()) m_state->SetAnimation(0, m_animation, m_loop);
    m_posed = false;
    OnRebuild.Raise();
}

bool SkeletonAnimation::ChangeSkin(std::string_view skinName) {
    if (!m_skeleton || !m_skeleton->SetSkin(skinName)) return false;
    // Drops the attachments and colours the slots held under the old skin; the next Pose applies
    // the animation over the setup values again.
    m_skeleton->SetSlotsToSetupPose();
    OnRebuild.Raise();
    return true;
}

void SkeletonAnimation::ChangeSkin(Skin skin) {
    if (!m_skeleton) return;
    m_skeleton->SetSkin(std::move(skin));
    m_skeleton->SetSlotsToSetupPose();
    OnRebuild.Raise();
}

void SkeletonAnimation::Update() {
    if (!m_skeleton) return;
    m_state->Update(Time::DeltaTime() * timeScale);
    Pose();
}

void SkeletonAnimation::Pose() {
    // The order matters: Apply sets local bone values, then the object's position and scale are
    // copied in, and UpdateWorldTransform bakes both into the matrices. Placing the rig after that
    // call would draw it where it stood before.
    m_state->Apply(*m_skeleton);
    const Vec3 position = transform().position();
    const Vec3 scale = transform().lossyScale();
    m_skeleton->position = {position.x, position.y};
    m_skeleton->scaleX = scale.x;
    m_skeleton->scaleY = scale.y;
    m_skeleton->UpdateWorldTransform();
    m_posed = true;
}

void SkeletonAnimation::Draw(RenderContext& context) {
    if (!m_skeleton || !context.atlas) return;
    if (!m_posed) Pose();
    const bool shadowed = m_shadowColor.a > 0.0f;
    DrawList::Place shadowPlace = place();
    shadowPlace.order -= 1;
    // Only the character's alpha is carried into the shadow, so it fades along with the character
    // but keeps its own hue when the character is tinted.
    const SDL_Color shadowTint = ToSDLColor(m_shadowColor * Color(1, 1, 1, m_color.a));
    const auto& slots = m_skeleton->Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Attachment* attachment = m_skeleton->SlotAttachment(static_cast<int>(i));
        if (!attachment) continue;
        int regionIndex = context.atlas->Find(attachment->region);
        if (regionIndex < 0) continue;
        const SpriteRegion& region = context.atlas->region(regionIndex);
        const Bone& bone = m_skeleton->Bones()[static_cast<size_t>(slots[i].bone)];
        Vec2 corners[4];
        AttachmentCorners(bone, *attachment, corners);
        // The bounds start inside out, so the first corner replaces both ends.
        Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
        for (int k = 0; k < 4; ++k) {
            min = {std::min(min.x, corners[k].x), std::min(min.y, corners[k].y)};
            max = {std::max(max.x, corners[k].x), std::max(max.y, corners[k].y)};
        }
        if (!context.Overlaps(min, max)) continue;
        float u0, v0, u1, v1;
        context.atlas->UV(region.pixels, u0, v0, u1, v1);
        // Later slots go on top: the draw list keeps insertion order within one place.
        SDL_Vertex* quad = context.drawList->AddQuads(place(), context.atlasTexture, SDL_BLENDMODE_BLEND, 1);
        WriteQuad(quad, context.view, corners, u0, v0, u1, v1, ToSDLColor(slots[i].color * m_color));
        if (!shadowed || slots[i].color.a <= 0.0f) continue;
        // The corners can be shifted in place because the picture's own quad is already written.
        // They are in world space by now, so the offset does not turn or flip with the bone.
        for (Vec2& corner : corners) corner += m_shadowOffset;
        SDL_Vertex* shadow = context.drawList->AddQuads(shadowPlace, context.atlasTexture, SDL_BLENDMODE_BLEND, 1);
        WriteQuad(shadow, context.view, corners, u0, v0, u1, v1, shadowTint);
    }
}

}  // namespace gv
