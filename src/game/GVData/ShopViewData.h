/*
 * Describes the shop's items and ties each value to a content key. ShopViewData::Reflect passes
 * the whole list, and ShopItemData::Reflect names the values of one entry.
 */
#pragma once
// The shop catalogue.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Reflector.h"

namespace GVData {

struct ShopItemData {
    std::string id;
    std::string icon;  // picture name
    int32_t price = 0;
    std::string nameKey;         // localization key
    std::string descriptionKey;  // localization key
    void Reflect(gv::Reflector& r) {
        r.Field("id", id);
        // The picture name goes through ArtField; the other four values use Field.
        r.ArtField("icon", icon);
        r.Field("price", price);
        r.Field("nameKey", nameKey);
        r.Field("descriptionKey", descriptionKey);
    }
};

struct ShopViewData {
    std::vector<ShopItemData> items;
    void Reflect(gv::Reflector& r) { r.Field("items", items); }
};

}  // namespace GVData
