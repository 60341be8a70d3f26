/*
 * Plays a rig inside an interface rectangle and builds its triangles itself. SetData creates the
 * skeleton and animation state and poses them at once, and Update then keeps advancing them. The
 * skeleton stays at its own origin in rig units; DrawUI has BuildGeometry convert it to screen
 * pixels and passes the resulting vertex and index arrays to the context. Those arrays are shared
 * scratch space, overwritten by the next build.
 */
#include "engine/Skeleton/SkeletonGraphic.h"

#include <algorithm>

#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"
#include "engine/Skeleton/AttachmentQuad.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "engine/UI/UIDrawContext.h"

namespace gv {

namespace {
// A rig never shows fewer units than this across its rectangle, so a zero in the content cannot
// blow the picture up to infinity.
constexpr float kMinViewUnits = 0.01f;
}  // namespace

void SkeletonGraphic::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("rig", m_rig);
    r.Field("skin", m_skin);
    r.Field("animation", m_animation);
    r.Field("loop", m_loop);
    r.Field("timeScale", timeScale);
    r.Field("viewUnits", m_viewUnits);
    r.Field("rootOffset", m_rootOffset);
    // BuildGeometry divides by this value, so it is raised as soon as it is read; zero and
    // negative content both become 0.01.
    if (r.IsReading()) m_viewUnits = std::max(m_viewUnits, kMinViewUnits);
}

void SkeletonGraphic::Awake() {
    if (!m_rig.empty() && !m_skeleton) SetData(SkeletonLoader::LoadFile(Resources::PathOf(m_rig).string()));
}

void SkeletonGraphic::SetData(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    m_skeleton.emplace(m_data);
    m_state.emplace(m_data);
    if (!m_skin.empty()) m_skeleton->SetSkin(m_skin);
    if (!m_animation.empty()) m_state->SetAnimation(0, m_animation, m_loop);
    // Zero seconds moves no time but poses the bones, so listeners of OnRebuild and a draw before
    // the first Update find a finished pose.
    Advance(0.0f);
    OnRebuild.Raise();
}

bool SkeletonGraphic::ChangeSkin(std::string_view skinName) {
    if (!m_skeleton || !m_skeleton->SetSkin(skinName)) return false;
    // Clears attachments and colours left over from the old skin; the next Advance applies the
    // animation on top again.
    m_skeleton->SetSlotsToSetupPose();
    OnRebuild.Raise();
    return true;
}

void SkeletonGraphic::ChangeSkin(Skin skin) {
    if (!m_skeleton) return;
    m_skeleton->SetSkin(std::move(skin));
    m_skeleton->SetSlotsToSetupPose();
    OnRebuild.Raise();
}

void SkeletonGraphic::Update() { Advance(Time::UnscaledDeltaTime()); }

void SkeletonGraphic::Advance(float seconds) {
    if (!m_skeleton) return;
    m_state->Update(seconds * timeScale);
    m_state->Apply(*m_skeleton);
    // Posed at the rig's own origin: BuildGeometry places it on the screen.
    m_skeleton->position = {0.0f, 0.0f};
    m_skeleton->scaleX = 1.0f;
    m_skeleton->scaleY = 1.0f;
    m_skeleton->UpdateWorldTransform();
}

void SkeletonGraphic::DrawUI(UIDrawContext& context, const RectTransform& rect) {
    const UIDrawContext::Resources& resources = context.resources();
    if (!resources.atlas) return;
    BuildGeometry(*resources.atlas, rect.screenRect(), context.alpha());
    // Nothing to draw covers a missing rig, a rectangle without height and a rig with no visible
    // picture, since BuildGeometry empties the arrays before it checks.
    if (m_vertices.empty()) return;
    context.AddGeometry(resources.atlasTexture, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                        static_cast<int>(m_indices.size()));
}

void SkeletonGraphic::BuildGeometry(const TextureAtlas& atlas, const UIRect& screen, float alpha) {
    m_vertices.clear();
    m_indices.clear();
    if (!m_skeleton || screen.height <= 0.0f) return;
    // One scale serves both axes, so the rectangle's width never stretches the rig. At a height of
    // 400 pixels and 2 view units a rig unit is 200 pixels, and a rootOffset.y of 0.15 lifts the
    // root 30 pixels above the bottom edge.
    const float pixelsPerUnit = screen.height / m_viewUnits;
    const Vec2 root{screen.x + screen.width * 0.5f + m_rootOffset.x * pixelsPerUnit,
                    screen.y + screen.height - m_rootOffset.y * pixelsPerUnit};
    const auto& slots = m_skeleton->Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Attachment* attachment = m_skeleton->SlotAttachment(static_cast<int>(i));
        if (!attachment) continue;
        const int regionIndex = atlas.Find(attachment->region);
        if (regionIndex < 0) continue;
        float u0, v0, u1, v1;
        atlas.UV(atlas.region(regionIndex).pixels, u0, v0, u1, v1);
        Vec2 corners[4];
        AttachmentCorners(m_skeleton->Bones()[static_cast<size_t>(slots[i].bone)], *attachment, corners);
        // The slot's colour is multiplied by this graphic's tint, and the inherited alpha then
        // fades only the opacity.
        Color tint = slots[i].color * color;
        tint.a *= alpha;
        const SDL_Color sdlTint = ToSDLColor(tint);
        // Corners run bottom left, bottom right, top right, top left; the picture's top is v0.
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v1, v1, v0, v0};
        // Indices count from the start of the whole array, so each quad is offset by the vertices
        // before it: the second one starts at 4 and uses 4, 5, 6 and 4, 6, 7.
        const int first = static_cast<int>(m_vertices.size());
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex vertex;
            // The rig's y points up and the screen's points down, hence the subtraction on y
            // alone.
            vertex.position = {root.x + corners[k].x * pixelsPerUnit, root.y - corners[k].y * pixelsPerUnit};
            vertex.color = sdlTint;
            vertex.tex_coord = {us[k], vs[k]};
            m_vertices.push_back(vertex);
        }
        for (int index : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + index);
    }
}

}  // namespace gv
