/*
 * Keeps boxed values in a map of maps, first by scene name and then by key. The static calls go
 * through the singleton instance and do nothing, or find nothing, when it is gone. Has and Get
 * both end in Find, so they agree on what counts as present. The subscription made in Awake
 * empties a box on unload and has to be given back in OnDestroy, because its callback holds this
 * object.
 */
#include "game/Mail/Mail.h"

#include <utility>

#include "engine/Core/SceneManager.h"

void Mail::Awake() {
    m_sceneUnloadedListener =
        world().scenes().sceneUnloaded.Subscribe([this](const gv::Scene& scene) { OnSceneUnloaded(scene.name); });
}

void Mail::OnDestroy() {
    world().scenes().sceneUnloaded.Unsubscribe(m_sceneUnloadedListener);
    Singleton<Mail>::OnDestroy();
}

void Mail::OnSceneUnloaded(std::string_view sceneName) {
    // The cleared box stays in the map, so a later Find gets past the scene name and fails at the
    // key.
    auto box = packages.find(sceneName);
    if (box != packages.end()) box->second.clear();
}

void Mail::AddPackage(std::string_view sceneName, std::string_view key, Boxed value) {
    Mail* mail = Instance();
    if (!mail) return;  // shutting down: nobody is left to read it
    auto box = mail->packages.find(sceneName);
    if (box == mail->packages.end()) box = mail->packages.emplace(std::string(sceneName), Box{}).first;
    auto package = box->second.find(key);
    if (package == box->second.end()) {
        box->second.emplace(std::string(key), std::move(value));
    } else {
        package->second = std::move(value);
    }
}

void Mail::AddPackage(std::string_view key, Boxed value) {
    AddPackage(ActiveSceneName(), key, std::move(value));
}

bool Mail::HasPackage(std::string_view sceneName, std::string_view key) { return Find(sceneName, key) != nullptr; }

bool Mail::HasPackage(std::string_view key) { return HasPackage(ActiveSceneName(), key); }

std::string Mail::ActiveSceneName() {
    Mail* mail = Instance();
    return mail ? mail->world().scenes().activeSceneName() : std::string();
}

// The pointer leads into the box itself: it is good only until that box is emptied, so GetPackage
// copies the value out at once.
const Boxed* Mail::Find(std::string_view sceneName, std::string_view key) {
    Mail* mail = Instance();
    if (!mail) return nullptr;
    auto box = mail->packages.find(sceneName);
    if (box == mail->packages.end()) return nullptr;
    auto package = box->second.find(key);
    return package == box->second.end() ? nullptr : &package->second;
}

void Mail::LogWrongType(std::string_view sceneName, std::string_view key, const Boxed& package) {
    GVDebug::LogError<Mail>("the package " + std::string(key) + " for " + std::string(sceneName) +
                            " holds another type: " + package.ToString());
}
