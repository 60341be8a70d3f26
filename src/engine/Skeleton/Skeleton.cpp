/*
 * Keeps the live pose of one rig and turns it into world transforms. The constructor copies the
 * setup pose out of the shared data and computes the transforms, so a new skeleton can be read at
 * once. After that, whoever changes local bone values, the rig's position or its scale must call
 * UpdateWorldTransform before reading world values. Live bones and slots sit at the same indices
 * as their descriptions in the shared data, so an index found there addresses the live arrays
 * directly.
 */
#include "engine/Skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

namespace gv {

namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
}

void Bone::SetToSetupPose() {
    x = m_data->x;
    y = m_data->y;
    rotationDegrees = m_data->rotationDegrees;
    scaleX = m_data->scaleX;
    scaleY = m_data->scaleY;
}

// Measures where the bone's local x axis points, which is the matrix column (a, c). Mirroring
// therefore shows up in the angle: an unrotated root under a rig scaleX of -1 has a = -1 and c = 0
// and reports 180 degrees.
float Bone::WorldRotationDegrees() const { return std::atan2(c, a) / kRadiansPerDegree; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.reserve(m_data->bones.size());
    for (const BoneData& bone : m_data->bones) m_bones.emplace_back(bone, bone.parent);
    m_slots.resize(m_data->slots.size());
    if (const Skin* defaultSkin = m_data->DefaultSkin()) m_skin = *defaultSkin;
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = m_data->FindBone(name);
    return i < 0 ? nullptr : &m_bones[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    int i = m_data->FindBone(name);
    return i < 0 ? nullptr : &m_bones[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const Skin* skin = m_data->FindSkin(skinName);
    if (!skin) return false;
    // Slots store attachment names, not pointers, so they resolve against the new skin at the next
    // lookup.
    m_skin = *skin;
    return true;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
    if (const Attachment* found = m_skin.GetAttachment(slotIndex, name)) return found;
    const Skin* defaultSkin = m_data->DefaultSkin();
    return defaultSkin ? defaultSkin->GetAttachment(slotIndex, name) : nullptr;
}

const Attachment* Skeleton::SlotAttachment(int slotIndex) const {
    const Slot& slot = m_slots[static_cast<size_t>(slotIndex)];
    return slot.attachment.empty() ? nullptr : GetAttachment(slotIndex, slot.attachment);
}

bool Skeleton::SetAttachment(std::string_view slotName, const std::string& attachmentName) {
    int slot = FindSlot(slotName);
    if (slot < 0) return false;
    if (!attachmentName.empty() && !GetAttachment(slot, attachmentName)) return false;
    m_slots[static_cast<size_t>(slot)].attachment = attachmentName;
    return true;
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : m_bones) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const SlotData& data = m_data->slots[i];
        m_slots[i].bone = data.bone;
        m_slots[i].attachment = data.attachment;
        m_slots[i].color = data.color;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& bone : m_bones) {
        float radians = bone.rotationDegrees * kRadiansPerDegree;
        float cosine = std::cos(radians), sine = std::sin(radians);
        float la = cosine * bone.scaleX, lb = -sine * bone.scaleY;
        float lc = sine * bone.scaleX, ld = cosine * bone.scaleY;
        // A root takes the rig's placement into its own matrix, and its descendants inherit it
        // from there. With scaleX -1, a root at x = 2 lands at position.x - 2 and its whole
        // subtree is mirrored.
        if (bone.parentIndex < 0) {
            bone.a = la * scaleX;
            bone.b = lb * scaleX;
            bone.c = lc * scaleY;
            bone.d = ld * scaleY;
            bone.worldX = bone.x * scaleX + position.x;
            bone.worldY = bone.y * scaleY + position.y;
            continue;
        }
        const Bone& p = m_bones[static_cast<size_t>(bone.parentIndex)];
        // The parent's matrix carries the local offset into the world. A parent turned 90 degrees
        // has a = 0, b = -1, c = 1, d = 0, so a child at local (2, 0) ends up 2 units along world
        // y from it.
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

}  // namespace gv
