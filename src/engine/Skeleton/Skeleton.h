#pragma once
// A live pose of a rig. Bones carry a local pose (set by animations) and a world transform computed
// from the hierarchy; slots show an attachment looked up in the current skin, then the default skin.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Skeleton/SkeletonData.h"

namespace gv {

class Bone {
public:
    explicit Bone(const BoneData& data, int parent) : parentIndex(parent), m_data(&data) { SetToSetupPose(); }

    const BoneData& Data() const { return *m_data; }
    const std::string& Name() const { return m_data->name; }
    void SetToSetupPose();

    // Local pose.
    float x = 0.0f;
    float y = 0.0f;
    float rotationDegrees = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int parentIndex = -1;

    // World transform in the skeleton's space: a 2x2 matrix (a b / c d) and a position.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float worldX = 0.0f, worldY = 0.0f;

    Vec2 WorldPosition() const { return {worldX, worldY}; }
    float WorldRotationDegrees() const;
    Vec2 LocalToWorld(Vec2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }

private:
    const BoneData* m_data;  // owned by the SkeletonData the Skeleton keeps alive
};

struct Slot {
    int bone = 0;
    std::string attachment;  // name; empty shows nothing
    Color color = Color::White();
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *m_data; }
    std::vector<Bone>& Bones() { return m_bones; }
    const std::vector<Bone>& Bones() const { return m_bones; }
    std::vector<Slot>& Slots() { return m_slots; }
    const std::vector<Slot>& Slots() const { return m_slots; }

    // Null when no bone has that name.
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const { return m_data->FindSlot(name); }

    // False (skin unchanged) when the rig has no skin of that name.
    bool SetSkin(std::string_view skinName);
    // A skin built at run time, e.g. head, body and legs combined.
    void SetSkin(Skin skin) { m_skin = std::move(skin); }
    const Skin& CurrentSkin() const { return m_skin; }

    // The current skin's attachment, else the default skin's, else null.
    const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
    // What the slot shows now, or null.
    const Attachment* SlotAttachment(int slotIndex) const;
    // False when neither skin has that attachment for the slot (slot unchanged); empty name hides the slot.
    bool SetAttachment(std::string_view slotName, const std::string& attachmentName);

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() { SetBonesToSetupPose(); SetSlotsToSetupPose(); }
    // Recomputes every bone's world transform; parents come before children in the rig.
    void UpdateWorldTransform();

    // Placement of the whole rig (scaleX -1 faces it left).
    Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    Skin m_skin;
};

}  // namespace gv
