#pragma once
// The relic catalogue shown in the gallery.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Reflector.h"

namespace GVData {

struct RelicItemData {
    int32_t id = 0;
    std::string preview;  // picture name
    std::string name;
    void Reflect(gv::Reflector& r) {
        r.Field("id", id);
        r.Field("preview", preview);
        r.Field("name", name);
    }
};

struct RelicViewData {
    std::vector<RelicItemData> relics;
    void Reflect(gv::Reflector& r) { r.Field("relics", relics); }
};

}  // namespace GVData
