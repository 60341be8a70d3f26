#include "game/Migration/OldSaveData.h"

OldSaveData OldSaveData::FromNrbf(const gv::NrbfObject& root) {
    OldSaveData data;
    data.coins = root.Member("Coins").AsInt32();
    // A list that was null in the old game reads as empty: nothing to carry over.
    if (auto levels = gv::NrbfListItems(root.Member("Levels"))) data.levelCount = static_cast<int32_t>(levels->size());
    if (auto skins = gv::NrbfClassList<int32_t>(root.Member("Skins"), "SkinData",
                                                [](const gv::NrbfObject* skin) { return skin->Member("Id").AsInt32(); })) {
        data.skinIds = std::move(*skins);
    }
    if (auto relics = gv::NrbfInt32List(root.Member("Achievenemts"))) data.relicIds = std::move(*relics);
    return data;
}
