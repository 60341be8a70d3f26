#pragma once
// Reads a character rig from its JSON file. Anything unusable is refused with a LoadError that names
// the file, the place in the rig and the field, so a broken rig never reaches a running game.
//
// {
//   "bones": [ {"name": "root"}, {"name": "hip", "parent": "root", "x": 0, "y": 1, "rotation": 0,
//              "scaleX": 1, "scaleY": 1} ],                       parents are listed before children
//   "slots": [ {"name": "body", "bone": "hip", "attachment": "body", "color": "ffffffff"} ],
//   "skins": { "default": { "body": { "body": {"region": "body_a", "x": 0, "y": 0, "rotation": 0,
//                                              "width": 1, "height": 1} } } },    skin → slot → name
//   "animations": { "run": { "duration": 0.6,                     optional: else the last key time
//       "bones": { "hip": { "rotate": [ {"time": 0, "angle": 5} ],
//                           "translate": [ {"time": 0, "x": 0, "y": 0.1} ],
//                           "scale": [ {"time": 0, "x": 1, "y": 1} ] } },
//       "slots": { "body": { "attachment": [ {"time": 0, "name": "body_run"} ] } },   null hides
//       "events": [ {"time": 0.3, "name": "Step"} ] } }
// }

#include <memory>
#include <string>

#include "engine/Skeleton/SkeletonData.h"

namespace gv {

class SkeletonLoader {
public:
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path);
    // `fileName` only names the source in errors.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& text, const std::string& fileName);
};

}  // namespace gv
