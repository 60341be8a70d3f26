#pragma once
// The shared, read-only description of a rig: bones, slots, skins and animations.
// Live poses belong to Skeleton instances; many characters can share one SkeletonData.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Skeleton/RigAnimation.h"
#include "engine/Skeleton/Skin.h"

namespace gv {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotationDegrees = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: the slot starts with nothing shown
    Color color = Color::White();
};

class SkeletonData {
public:
    static constexpr const char* kDefaultSkinName = "default";

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in draw order, back to front
    std::map<std::string, Skin, std::less<>> skins;
    std::map<std::string, RigAnimation, std::less<>> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* DefaultSkin() const { return FindSkin(kDefaultSkinName); }
    const RigAnimation* FindAnimation(std::string_view name) const;

    // A new skin named `name` holding the attachments of the listed skins, added in order so a later
    // part replaces an earlier one on the same slot (a look made of a head, a body and legs). Names
    // the rig does not have add nothing; they are appended to `missing` when it is given.
    Skin CombineSkins(std::string name, const std::vector<std::string>& skinNames,
                      std::vector<std::string>* missing = nullptr) const;
};

}  // namespace gv
