#include "game/Generator/PatternGenerator.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Random.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/ListExtetions.h"
#include "game/Generator/PatternUtils.h"
#include "game/Generator/RectIntExtentions.h"

void PatternGenerator::Reflect(gv::Reflector& r) { r.Field("areasAlpha", areasAlpha); }

std::vector<gv::RectI> PatternGenerator::FindAndApplyPatternsOnArea(const gv::RectI& area, const MapPattern& mapPattern,
                                                                    gv::TilemapGroup& tilemapGroup, float probability,
                                                                    int& currentCount,
                                                                    const std::vector<gv::RectI>* reserved,
                                                                    bool shuffle, bool overstep) {
    std::vector<gv::RectI> result;
    std::vector<gv::RectI> ownOfThisCall;
    const gv::RectI searchArea = RectIntExtentions::Expand(area, mapPattern.expand);
    const gv::TilemapLayer* beforeLayer = tilemapGroup.FindLayer(mapPattern.layerNameBefore);
    gv::TilemapLayer* afterLayer = tilemapGroup.FindLayer(mapPattern.layerNameAfter);
    std::vector<gv::RectI>* own = &ownOfThisCall;
    if (!mapPattern.maskID.empty()) own = &maskAreasDictionary[mapPattern.maskID];

    std::vector<gv::Vec2i> candidates =
        PatternUtils::FindPatternOnTilemapArea(searchArea, beforeLayer, mapPattern.before, overstep);
    if (shuffle) ListExtetions::Shuffle(candidates);

    for (const gv::Vec2i p : candidates) {
        if (mapPattern.maxCount > 0 && currentCount >= mapPattern.maxCount) break;
        const gv::RectI rect(p + mapPattern.offset, mapPattern.after.size());
        if (reserved && !CheckOverlapsWithDistance(rect, *reserved, mapPattern.reservedRadius)) continue;
        if (!CheckOverlapsWithDistance(rect, *own, mapPattern.radius)) continue;
        if (!(probability > gv::Random::RandomValue())) continue;
        PatternUtils::ApplyPatternToTilemap(p + mapPattern.offset, afterLayer, mapPattern.after);
        own->push_back(rect);
        result.push_back(rect);
        ++currentCount;
    }
    return result;
}

namespace {

bool OverlapsStrictly(const gv::RectI& rect, const gv::RectI& other) {
    return other.xMin() < rect.xMax() && rect.xMin() < other.xMax() && other.yMin() < rect.yMax() &&
           rect.yMin() < other.yMax();
}

// Distance between the rectangles' positions (xMin, yMin), in binary32.
float PositionDistance(const gv::RectI& a, const gv::RectI& b) {
    const float dx = static_cast<float>(a.xMin()) - static_cast<float>(b.xMin());
    const float dy = static_cast<float>(a.yMin()) - static_cast<float>(b.yMin());
    const float squared = dx * dx + dy * dy;
    return std::sqrt(squared);
}

}  // namespace

bool PatternGenerator::CheckOverlapsWithDistance(const gv::RectI& area, const std::vector<gv::RectI>& others,
                                                 float distance) {
    for (const gv::RectI& other : others) {
        if (OverlapsStrictly(other, area)) return false;
        if (distance > PositionDistance(area, other)) return false;
    }
    return true;
}

bool PatternGenerator::CheckOverlaps(const gv::RectI& area, const std::vector<gv::RectI>& others) {
    for (const gv::RectI& other : others)
        if (OverlapsStrictly(other, area)) return false;
    return true;
}

bool PatternGenerator::CheckDistance(const gv::RectI& area, const std::vector<gv::RectI>& others, float distance) {
    for (const gv::RectI& other : others)
        if (distance > PositionDistance(area, other)) return false;
    return true;
}

void PatternGenerator::UpdateAll() {
    if (auto* group = gameObject().GetComponent<gv::TilemapGroup>()) group->RefreshAll();
}
