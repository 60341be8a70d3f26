/*
 * Starts a level by posting what its scene needs to that scene's mailbox and only then asking for
 * the scene. A hand-made level is read first, so an unreadable map is reported before anything is
 * posted.
 */
#include "game/Helpers/LevelStart.h"

#include <optional>
#include <string>

#include "engine/Core/Resources.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/LevelViewData.h"
#include "game/Helpers/Scenes.h"
#include "game/Mail/Mail.h"

TextAssetRef LevelStart::ReadMap(const GVData::LevelItemData& level) {
    std::optional<std::string> text = gv::Resources::ReadText(level.mapAsset);
    if (!text) {
        GVDebug::LogError<LevelStart>("the map " + level.mapAsset + " of level " + std::to_string(level.id) +
                                      " cannot be read");
        return nullptr;
    }
    // The catalogue path becomes the asset's name, by which LevelManager::ResolveMapAsset finds
    // the level again.
    return std::make_shared<const TextAsset>(TextAsset{level.mapAsset, std::move(*text)});
}

bool LevelStart::PlayHandMadeLevel(const GVData::LevelItemData& level) {
    TextAssetRef map = ReadMap(level);
    // Leaves both mailbox and scene untouched, so the caller can stay where it is.
    if (!map) return false;
    Mail::AddPackage(Scenes::Game, "MapAsset", Boxed(map));
    Scenes::LoadScene(Scenes::Game);
    return true;
}

void LevelStart::PlayGeneratedLevel(int32_t levelNumber) {
    Mail::AddPackage(Scenes::Generator, "isGenerator", Boxed(true));
    Mail::AddPackage(Scenes::Generator, "LevelNumber", Boxed(levelNumber));
    Scenes::LoadScene(Scenes::Generator);
}
