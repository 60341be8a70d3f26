// Whole frames of the game's own screens as a player sees them, drawn at the window's size on the
// software renderer: the main menu (its backdrop, the character, the buttons and the focus ring),
// the main menu with the levels dialog open over it, and the first Core level with the on-screen
// controls and the level's overlay (coins, frame time, pause and help buttons) drawn in. Each is
// the real scene file, loaded as the game loads it, run through the real frame loop. Bars: at most
// 64 draw calls a frame; the time is reported as a share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/EngineRuntime.h"
#include "app/GameStart.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Renderer.h"
#include "game/Audio/AudioManager.h"
#include "game/GVData/Context.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Localization/LocalizationService.h"
#include "game/Mail/Mail.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/Services/Analytics/MyAnalytics.h"
#include "game/Services/Cloud/CloudCallbackPump.h"
#include "game/Services/RemoteSettings/RemoteSettings.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/CharacterDialog.h"
#include "game/UI/Dialogs/LevelsDialog.h"
#include "game/UI/Dialogs/ShopDialog.h"
#include "game/Utils/SaveUtils.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames run before measuring: the scene settles (the character lands, dialogs finish growing).
constexpr int kSettleFrames = 90;

enum class Screen { Menu, MenuWithLevels, MenuWithCharacter, MenuWithShop, CoreLevel };

// Each run is a new start of the game in this process: the last run's services are forgotten.
void ForgetServices() {
    Mail::ResetAfterShutdown();
    LocalizationManager::ResetAfterShutdown();
    Tarn::Localization::LocalizationService::ResetAfterShutdown();
    Tarn::Audio::AudioManager::ResetAfterShutdown();
    Ads::AdvertisementController::ResetAfterShutdown();
    MyAnalytics::ResetAfterShutdown();
    CloudCallbackPump::ResetAfterShutdown();
    RemoteSettings::ResetAfterShutdown();
}

void RunScreen(benchmark::State& state, Screen screen) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "grimvale-bench-screens";
    std::filesystem::remove_all(data);
    gv::DataFolder::SetOverride(data);
    gv::DataFolder::Ensure();
    SaveUtils::SetRoot(data);
    gv::Time::Reset();
    gv::VirtualInput::Shared() = gv::VirtualInput();
    ForgetServices();
    {
        gv::Renderer renderer;
        gv::World world;
        gv::PrepareContent();
        gv::EngineRuntime runtime(world);
        if (!renderer.AttachOffscreen(gv::Window::kDefaultWidth, gv::Window::kDefaultHeight, world)) {
            state.SkipWithError("no software renderer");
            return;
        }
        Context::Data().SetInitiated();  // the first-start question is not part of these screens
        if (screen == Screen::CoreLevel) {
            Mail::AddPackage("Game", "MapAsset", Boxed("maps/core/01.map"));
            world.scenes().LoadSceneNow("Game");
        } else {
            world.scenes().LoadSceneNow("Menu");
        }
        auto frame = [&] {
            gv::VirtualInput::Shared().BeginFrame();
            gv::VirtualInput::Shared().Resolve();
            world.Frame(static_cast<float>(kFrameSeconds));
        };
        for (int i = 0; i < kSettleFrames; ++i) {
            frame();
            if (i == 1 && screen == Screen::MenuWithLevels) DialogSystem::Instance()->GetDialog<LevelsDialog>()->Show();
            if (i == 1 && screen == Screen::MenuWithCharacter) DialogSystem::Instance()->GetDialog<CharacterDialog>()->Show();
            if (i == 1 && screen == Screen::MenuWithShop) DialogSystem::Instance()->GetDialog<ShopDialog>()->Show();
        }
        int calls = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (auto _ : state) {
            frame();
            calls = std::max(calls, renderer.drawCallsLastFrame());
        }
        const double secondsPerFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                                       static_cast<double>(state.iterations());
        state.counters["draw_calls_max"] = calls;
        state.counters["frame_ratio"] = secondsPerFrame / kFrameSeconds;
    }
    ForgetServices();
    gv::DataFolder::SetOverride({});
    std::filesystem::remove_all(data);
}

void BM_MenuFrame(benchmark::State& state) { RunScreen(state, Screen::Menu); }
void BM_MenuFrameWithLevelsDialog(benchmark::State& state) { RunScreen(state, Screen::MenuWithLevels); }
void BM_MenuFrameWithCharacterWindow(benchmark::State& state) { RunScreen(state, Screen::MenuWithCharacter); }
void BM_MenuFrameWithShop(benchmark::State& state) { RunScreen(state, Screen::MenuWithShop); }
void BM_CoreLevelFrameWithOverlay(benchmark::State& state) { RunScreen(state, Screen::CoreLevel); }

BENCHMARK(BM_MenuFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameWithLevelsDialog)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameWithCharacterWindow)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameWithShop)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreLevelFrameWithOverlay)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
