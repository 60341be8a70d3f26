#pragma once
// The character's rig and its looks. A look is worn as one skin assembled from three parts of the
// rig: "head_" + head, "body_" + body and "legs_" + legs, added in that order, so a later part wins
// where two dress the same slot. The player in a level and the character screen's preview dress
// the character the same way.

#include <string>
#include <vector>

#include "engine/Skeleton/SkeletonData.h"

class CharacterLook {
public:
    // The rig file under the assets folder.
    static constexpr const char* kRigPath = "rig/character.json";
    static constexpr const char* kHeadKey = "head_";
    static constexpr const char* kBodyKey = "body_";
    static constexpr const char* kLegsKey = "legs_";
    // Name of the assembled skin.
    static constexpr const char* kSkinName = "uno";
    // The rig's bone that holds the carried item.
    static constexpr const char* kHandBone = "hand";

    // The skin of a look. Part skins the rig lacks add nothing; their names go to `missing` if given.
    static gv::Skin Assemble(const gv::SkeletonData& rig, const std::string& head, const std::string& body,
                             const std::string& legs, std::vector<std::string>* missing = nullptr);
    // The same part for all three (the ten looks as designed).
    static gv::Skin Assemble(const gv::SkeletonData& rig, const std::string& look,
                             std::vector<std::string>* missing = nullptr) {
        return Assemble(rig, look, look, look, missing);
    }
};
