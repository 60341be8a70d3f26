/*
 * Turns a direction into four side weights and draws a side in proportion to them.
 */
#include "game/Generator/Probability.h"

#include <algorithm>
#include <array>

#include "engine/Math/Random.h"
#include "game/Generator/SideUtils.h"

namespace {
// For a unit direction the dot product runs from -1 to 1, which this maps to 0 to 1.
float Weight(gv::Vec2 direction, Side side) {
    return (gv::Vec2::Dot(direction, SideUtils::SideToVector2(side)) + 1.0f) * 0.5f;
}
}  // namespace

Probability Probability::Calculate(gv::Vec2 direction) {
    Probability p;
    p.up = Weight(direction, Side::Up);
    p.right = Weight(direction, Side::Right);
    p.down = Weight(direction, Side::Down);
    p.left = Weight(direction, Side::Left);
    return p;
}

Probability Probability::Normal(gv::Vec2 direction) { return Calculate({direction.y, direction.x}); }

Side Probability::GetRandomSide(const std::vector<Side>& ignoreList) const {
    const std::array<std::pair<Side, float>, 4> all{
        {{Side::Up, up}, {Side::Right, right}, {Side::Down, down}, {Side::Left, left}}};
    std::array<std::pair<Side, float>, 4> remaining{};
    size_t count = 0;
    for (const auto& entry : all) {
        if (std::find(ignoreList.begin(), ignoreList.end(), entry.first) == ignoreList.end()) {
            remaining[count++] = entry;
        }
    }

    // Drawn before the candidates are looked at, so each call takes one value from the random
    // stream.
    float v = gv::Random::RandomValue();
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) sum += remaining[i].second;
    for (size_t i = 0; i < count; ++i) {
        const float share = remaining[i].second / sum;
        // With weights 0.5, 1, 0.5, 0 the shares are 0.25, 0.5, 0.25, 0; a draw of 0.6 passes Up,
        // leaves 0.35 and picks Right. If the remaining weights sum to zero, the share is NaN, the
        // comparison fails and the result is None.
        if (v <= share) return remaining[i].first;
        v -= share;
    }
    return Side::None;
}
