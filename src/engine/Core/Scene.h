#pragma once
// A loaded scene as game code sees it: a handle that game objects carry (GameObject::sceneHandle) and
// the scene's name, which the mailbox uses as the box to read.

#include <string>

namespace gv {

struct Scene {
    int handle = 0;
    std::string name;
    std::string path;  // the scene file; empty for the start-up scene and the survivors
    bool isLoaded = false;
};

}  // namespace gv
