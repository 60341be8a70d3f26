#pragma once
// The game's scenes by name, and the one way between them: LoadScene passes through the loading
// scene, which shows its progress bar while the target loads in the background. (A finished level
// goes straight to its results scene instead.)

#include <string>
#include <string_view>

class Scenes {
public:
    static constexpr const char* Game = "Game";            // a hand-made level of the Sprint or Core set
    static constexpr const char* Home = "Home";
    static constexpr const char* Menu = "Menu";
    static constexpr const char* Generator = "Generator";  // a level of the endless generated series
    static constexpr const char* PostLevel = "PostLevel";  // the results screen after a level
    static constexpr const char* MapEditor = "MapEditor";
    static constexpr const char* MapTest = "MapTest";      // test play of an edited map
    // The loading scene's mailbox key naming the scene it loads.
    static constexpr const char* kLoadingSceneKey = "LoadingScene";

    // Posts the target to the loading scene's box and replaces the running scene by the loading
    // scene (at the end of the frame); CurrentScene names the target from now on.
    static void LoadScene(std::string_view scene);
    // The target of the most recent LoadScene (empty before the first).
    static const std::string& CurrentScene() { return s_currentScene; }

private:
    friend class SceneLoaderMananger;
    static constexpr const char* SceneLoader = "SceneLoader";

    static inline std::string s_currentScene;
};
