/*
 * The target is mailed before the loading scene is requested, because that scene reads it in
 * Start.
 */
#include "game/Helpers/Scenes.h"

#include "engine/Core/SceneManager.h"
#include "game/Mail/Mail.h"

void Scenes::LoadScene(std::string_view scene) {
    Mail::AddPackage(SceneLoader, kLoadingSceneKey, Boxed(scene));
    gv::SceneManager::Current().LoadScene(SceneLoader);
    s_currentScene = std::string(scene);
}
