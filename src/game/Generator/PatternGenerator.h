#pragma once
// Stamps one pattern on one chunk's area at a time, keeping named lists of placed areas so that
// patterns sharing a mask name keep their distance across the whole level until the next Clear.

#include <map>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/RectI.h"
#include "game/Generator/MapPattern.h"
#include "game/Generator/PatternSearch.h"
#include "game/Generator/PlacementList.h"

namespace gv {
class TilemapGroup;
}

class PatternGenerator : public gv::Component {
    GV_COMPONENT(PatternGenerator)
public:
    void Reflect(gv::Reflector& r) override;

    // Finds `before` in the area (grown by `expand`), then walks the candidates (shuffled if asked)
    // and stamps `after` where the spacing rules and one draw against `probability` allow.
    // `currentCount` advances by one per placement; `reserved` (may be null) is only read here.
    std::vector<gv::RectI> FindAndApplyPatternsOnArea(const gv::RectI& area, const MapPattern& mapPattern,
                                                      gv::TilemapGroup& tilemapGroup, float probability,
                                                      int& currentCount, const PlacementList* reserved,
                                                      bool shuffle, bool overstep);

    // True when the area is free: no rectangle overlaps it (strict) and none has its position closer
    // to the area's position than `distance`.
    static bool CheckOverlapsWithDistance(const gv::RectI& area, const std::vector<gv::RectI>& others, float distance);
    static bool CheckOverlaps(const gv::RectI& area, const std::vector<gv::RectI>& others);
    static bool CheckDistance(const gv::RectI& area, const std::vector<gv::RectI>& others, float distance);

    void Clear() {
        maskAreasDictionary.clear();
        m_search.Clear();
    }
    // Refreshes every layer of the group on this object: meshes, colliders, tile objects, brushes.
    void UpdateAll();

    // Placement areas by mask name since the last Clear (std::map: the lists keep their address).
    std::map<std::string, PlacementList> maskAreasDictionary;
    // Opacity of the editor overlay of those areas.
    float areasAlpha = 0.5f;

private:
    PatternSearch m_search;
    // The placements of a pattern without a mask name, for one call; kept to keep its storage.
    PlacementList m_ownOfThisCall;
};
