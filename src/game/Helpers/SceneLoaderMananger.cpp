#include "game/Helpers/SceneLoaderMananger.h"

#include "engine/Core/NextFrame.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/WaitForSeconds.h"
#include "engine/Core/World.h"
#include "engine/UI/Slider.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"
#include "game/Helpers/Scenes.h"
#include "game/Mail/Mail.h"
#include "game/Services/Analytics/AnalyticsStartupWait.h"

void SceneLoaderMananger::Reflect(gv::Reflector& r) {
    r.Field("loadingSlider", loadingSlider);
    r.Field("loadingScene", loadingScene);
}

void SceneLoaderMananger::Start() {
    Context::Instance();
    loadingScene = Mail::GetPackage(Scenes::SceneLoader, Scenes::kLoadingSceneKey, loadingScene.c_str());
    // The wait below is on game time: a scene left from a paused dialog must not stop it.
    gv::Time::SetTimeScale(1.0f);
    StartRoutine(Loading(), "loading");
}

gv::Routine SceneLoaderMananger::Loading() {
    co_await gv::WaitForSeconds(kStartDelaySeconds);
    co_await Load(loadingScene);
    // Only a scene that could not be loaded gets here: the loaded one replaces this scene.
    if (loadingScene != Scenes::Menu) {
        GVDebug::LogError(*this, "the scene " + loadingScene + " could not be loaded; going back to the menu");
        loadingScene = Scenes::Menu;
        co_await Load(loadingScene);
    }
}

gv::Routine SceneLoaderMananger::Load(std::string scene) {
    std::shared_ptr<gv::SceneLoadOperation> operation = world().scenes().LoadSceneAsync(scene);
    while (!operation->isDone()) {
        if (gv::Slider* bar = loadingSlider.Get()) bar->SetValue(operation->progress());
        co_await gv::NextFrame();
    }
    if (operation->failed()) co_return;
    if (gv::Slider* bar = loadingSlider.Get()) bar->SetValue(1.0f);
    // The loaded scene normally replaces this one at once, ending this wait with it; analytics gets
    // its remaining time only while the loading scene's objects still exist.
    AnalyticsStartupWait analytics(gv::Time::UnscaledTime(), INITIALIZATION_TIMEOUT);
    while (analytics.KeepWaiting(gv::Time::UnscaledTime())) co_await gv::NextFrame();
}
