#pragma once
// The character-part catalogue: heads, bodies and legs by name and price, and trails with their effect.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Reflector.h"

namespace GVData {

struct SkinElement {
    std::string name;
    int32_t price = 0;
    void Reflect(gv::Reflector& r) {
        r.Field("name", name);
        r.Field("price", price);
    }
};

struct TrailElement {
    std::string name;
    int32_t price = 0;
    std::string trail;  // template of the trail effect
    void Reflect(gv::Reflector& r) {
        r.Field("name", name);
        r.Field("price", price);
        r.Field("trail", trail);
    }
};

struct PlayerViewData {
    std::vector<SkinElement> heads;
    std::vector<SkinElement> bodies;
    std::vector<SkinElement> legs;
    std::vector<TrailElement> trails;

    // The trail template of the first element with that name, or empty.
    std::string GetTrail(const std::string& name) const {
        for (const TrailElement& element : trails) {
            if (element.name == name) return element.trail;
        }
        return {};
    }
    void Reflect(gv::Reflector& r) {
        r.Field("heads", heads);
        r.Field("bodies", bodies);
        r.Field("legs", legs);
        r.Field("trails", trails);
    }
};

}  // namespace GVData
