#pragma once
// Whether the character screen can offer every part of the catalogue: each head, body and legs name
// must have its skin in the character rig, and each trail must name a template that exists. The
// catalogue is the player view data of the Context template.

#include <string>
#include <vector>

#include "engine/Skeleton/SkeletonData.h"
#include "game/GVData/PlayerViewData.h"

namespace gv {

class CharacterPartsCheck {
public:
    // One line per problem, each naming the file it is about. Reads the assets set as Resources' root.
    static std::vector<std::string> CheckAssets();
    // The catalogue against a loaded rig; `rigFile` and `catalogueFile` only name them in the lines.
    static std::vector<std::string> Check(const GVData::PlayerViewData& catalogue, const SkeletonData& rig,
                                          const std::string& catalogueFile, const std::string& rigFile);
};

}  // namespace gv
