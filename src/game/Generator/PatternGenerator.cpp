/*
 * Places a pattern by searching one layer for its `before` block and stamping its `after` block on
 * another layer. The search yields candidate positions, which then pass a count limit, two spacing
 * checks and a random draw. Accepted rectangles go into a placement list that later candidates are
 * checked against, and that list outlives the call when the pattern has a mask name.
 */
#include "game/Generator/PatternGenerator.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Random.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/ListExtetions.h"
#include "game/Generator/PlacementSpacing.h"
#include "game/Generator/PatternUtils.h"
#include "game/Generator/RectIntExtentions.h"

void PatternGenerator::Reflect(gv::Reflector& r) { r.Field("areasAlpha", areasAlpha); }

std::vector<gv::RectI> PatternGenerator::FindAndApplyPatternsOnArea(const gv::RectI& area, const MapPattern& mapPattern,
                                                                    gv::TilemapGroup& tilemapGroup, float probability,
                                                                    int& currentCount,
                                                                    const PlacementList* reserved,
                                                                    bool shuffle, bool overstep) {
    std::vector<gv::RectI> result;
    m_ownOfThisCall.Clear();
    const gv::RectI searchArea = RectIntExtentions::Expand(area, mapPattern.expand);
    const gv::TilemapLayer* beforeLayer = tilemapGroup.FindLayer(mapPattern.layerNameBefore);
    gv::TilemapLayer* afterLayer = tilemapGroup.FindLayer(mapPattern.layerNameAfter);
    PlacementList* own = &m_ownOfThisCall;
    // The first use of a mask name creates its list. Patterns without one share no spacing with
    // earlier calls.
    if (!mapPattern.maskID.empty()) own = &maskAreasDictionary[mapPattern.maskID];

    // This is the search object's own buffer: it is shuffled in place and the next search
    // overwrites it.
    std::vector<gv::Vec2i>& candidates =
        m_search.FindPatternOnTilemapArea(searchArea, beforeLayer, mapPattern.before, overstep);
    if (shuffle) ListExtetions::Shuffle(candidates);

    for (const gv::Vec2i p : candidates) {
        // A maxCount of 0 or less means no limit. The count belongs to the caller, so the limit
        // can span several calls.
        if (mapPattern.maxCount > 0 && currentCount >= mapPattern.maxCount) break;
        // A match at (4, 2) with offset (0, 1) and a 3 x 1 `after` block claims the rectangle at
        // (4, 3), size 3 x 1.
        const gv::RectI rect(p + mapPattern.offset, mapPattern.after.size());
        // Both checks are pure: the pattern's own spacing, which rules out most positions, goes first.
        if (!own->IsFree(rect, mapPattern.radius)) continue;
        if (reserved && !reserved->IsFree(rect, mapPattern.reservedRadius)) continue;
        // Only candidates that passed the spacing checks use up a draw, so moving this test would
        // change which draw later candidates get.
        if (!(probability > gv::Random::RandomValue())) continue;
        m_search.ApplyPatternToTilemap(p + mapPattern.offset, afterLayer, mapPattern.after);
        own->Add(rect);
        result.push_back(rect);
        ++currentCount;
    }
    return result;
}

bool PatternGenerator::CheckOverlapsWithDistance(const gv::RectI& area, const std::vector<gv::RectI>& others,
                                                 float distance) {
    const PlacementSpacing::CloserThan closer(distance);
    for (const gv::RectI& other : others) {
        if (PlacementSpacing::OverlapsStrictly(other, area) || closer(area, other)) return false;
    }
    return true;
}

bool PatternGenerator::CheckOverlaps(const gv::RectI& area, const std::vector<gv::RectI>& others) {
    for (const gv::RectI& other : others)
        if (PlacementSpacing::OverlapsStrictly(other, area)) return false;
    return true;
}

bool PatternGenerator::CheckDistance(const gv::RectI& area, const std::vector<gv::RectI>& others, float distance) {
    const PlacementSpacing::CloserThan closer(distance);
    for (const gv::RectI& other : others)
        if (closer(area, other)) return false;
    return true;
}

void PatternGenerator::UpdateAll() {
    if (auto* group = gameObject().GetComponent<gv::TilemapGroup>()) group->RefreshAll();
}
