#pragma once
// A hand-made level set: its levels in play order, each with the map file it plays.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Reflector.h"

namespace GVData {

struct LevelItemData {
    int32_t id = 0;
    std::string mapAsset;  // map file, relative to the assets folder
    void Reflect(gv::Reflector& r) {
        r.Field("id", id);
        r.Field("mapAsset", mapAsset);
    }
};

struct LevelViewData {
    std::vector<LevelItemData> items;
    void Reflect(gv::Reflector& r) { r.Field("items", items); }
};

}  // namespace GVData
