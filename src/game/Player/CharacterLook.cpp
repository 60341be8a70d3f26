/*
 * Turns three part names into prefixed skin names, such as "punk" into "head_punk", and has the
 * rig combine them.
 */
#include "game/Player/CharacterLook.h"

gv::Skin CharacterLook::Assemble(const gv::SkeletonData& rig, const std::string& head, const std::string& body,
                                 const std::string& legs, std::vector<std::string>* missing) {
    return rig.CombineSkins(kSkinName, {kHeadKey + head, kBodyKey + body, kLegsKey + legs}, missing);
}
