#pragma once
// A scene load in the background (SceneManager::LoadSceneAsync): the file is read on one frame, its
// objects built a slice per frame, and the scene replaces the active one on a later frame.
// progress() rises from 0 to 0.9 while building and is 1 once the scene is active; isDone() is true from
// then, or as soon as the load failed (failed(), error()).

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Core/ObjectTreeBuilder.h"
#include "engine/Core/Ref.h"

namespace gv {

class GameObject;

class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName, bool inBackground)
        : m_sceneName(std::move(sceneName)), m_inBackground(inBackground) {}

    const std::string& sceneName() const { return m_sceneName; }
    float progress() const { return m_progress; }
    bool isDone() const { return m_stage == Stage::Done; }
    bool failed() const { return m_failed; }
    const std::string& error() const { return m_error; }

    // While false, a finished build waits at 0.9 instead of replacing the active scene (a loading screen
    // can hold it until its own animation is over).
    bool allowSceneActivation() const { return m_allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowSceneActivation = allow; }

private:
    friend class SceneManager;
    enum class Stage { Reading, Building, Ready, Done };

    std::string m_sceneName;
    bool m_inBackground;
    bool m_allowSceneActivation = true;
    Stage m_stage = Stage::Reading;
    float m_progress = 0.0f;
    bool m_failed = false;
    std::string m_error;

    std::string m_file;
    nlohmann::json m_roots;
    size_t m_nextRoot = 0;
    size_t m_objectsBuilt = 0;
    size_t m_objectsTotal = 0;
    int m_handle = 0;
    std::unique_ptr<ObjectTreeBuilder> m_builder;
    std::vector<Ref<GameObject>> m_rootObjects;
    std::vector<bool> m_rootActive;  // roots sleep inactive until activation; their own flags wait here
};

}  // namespace gv
