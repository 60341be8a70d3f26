#pragma once
// The loading scene: on its first frame it makes sure the run-wide context exists, reads which scene
// to load from its mailbox box ("LoadingScene", else "Menu"), waits a moment, then loads that scene
// in the background and shows the progress on its bar until the scene replaces it. A scene that
// cannot be loaded is logged and the menu is loaded instead, so the player is never left here.

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace gv {
class SceneLoadOperation;
class Slider;
}  // namespace gv

class SceneLoaderMananger : public gv::Component {
    GV_COMPONENT(SceneLoaderMananger)
public:
    // The longest the analytics service is waited for after a completed load, in real seconds.
    static constexpr float INITIALIZATION_TIMEOUT = 5.0f;
    // Game seconds before the load starts, so that the loading screen is seen drawn once.
    static constexpr float kStartDelaySeconds = 0.25f;

    gv::Ref<gv::Slider> loadingSlider;
    std::string loadingScene = "Menu";

    void Reflect(gv::Reflector& r) override;
    void Start() override;

private:
    gv::Routine Loading();
    gv::Routine Load(std::string scene);
};
