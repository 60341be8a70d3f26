/*
 * Finds the parts of a rig by name and merges skins into new ones. Bones and slots are scanned in
 * their vectors because callers need the position as an index, while skins and animations come
 * from maps as pointers into this object.
 */
#include "engine/Skeleton/SkeletonData.h"

#include <utility>

namespace gv {

namespace {
template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    // The first match wins, and -1 means that nothing has the name.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SkeletonData::FindBone(std::string_view name) const { return IndexByName(bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexByName(slots, name); }

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    auto it = skins.find(name);
    return it == skins.end() ? nullptr : &it->second;
}

const RigAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

Skin SkeletonData::CombineSkins(std::string name, const std::vector<std::string>& skinNames,
                               std::vector<std::string>* missing) const {
    Skin combined(std::move(name));
    for (const std::string& part : skinNames) {
        // Skins are copied in, so the result does not depend on this rig staying alive.
        if (const Skin* skin = FindSkin(part)) combined.AddSkin(*skin);
        else if (missing) missing->push_back(part);
    }
    return combined;
}

}  // namespace gv
