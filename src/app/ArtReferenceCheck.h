#pragma once
// Whether every sprite the content names is in the art atlas: a misspelt name draws nothing and
// says nothing. Template and scene fields are checked while they are built (ArtNameCheck, opened
// by the validate command); this looks at the content that names sprites outside them: the rig's
// attachments and the brushes, whose picture is "tile/" and the brush name in lower case.

#include <string>
#include <vector>

#include "engine/Render/TextureAtlas.h"
#include "engine/Skeleton/SkeletonData.h"
#include "engine/Tilemap/TileBrushSet.h"

namespace gv {

class ArtReferenceCheck {
public:
    // One line per missing sprite, each naming the file. Reads the assets set as Resources' root;
    // files that do not load are left to the checks that own them.
    static std::vector<std::string> CheckAssets(const TextureAtlas& atlas);
    // `file` only names the content in the lines.
    static std::vector<std::string> CheckRig(const SkeletonData& rig, const TextureAtlas& atlas, const std::string& file);
    static std::vector<std::string> CheckBrushes(const TileBrushSet& brushes, const TextureAtlas& atlas,
                                                 const std::string& file);
};

}  // namespace gv
