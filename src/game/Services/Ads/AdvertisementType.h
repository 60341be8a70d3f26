#pragma once

#include <cstdint>

#include "game/Generator/ArgumentOutOfRangeError.h"

namespace Ads {

enum class AdvertisementType : int32_t { None = 0, Interstitial = 1, Rewarded = 2 };

// The kinds an advertisement can be shown as; anything else is a caller's mistake.
inline AdvertisementType CheckedAdvertisementType(AdvertisementType type) {
    if (type == AdvertisementType::Interstitial || type == AdvertisementType::Rewarded) return type;
    throw ArgumentOutOfRangeError("type", "advertisement type " + std::to_string(static_cast<int32_t>(type)) +
                                              " is neither Interstitial nor Rewarded");
}

}  // namespace Ads
