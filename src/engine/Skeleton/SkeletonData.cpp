#include "engine/Skeleton/SkeletonData.h"

namespace gv {

namespace {
template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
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

}  // namespace gv
