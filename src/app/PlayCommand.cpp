#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/EngineRuntime.h"
#include "app/OptionChecks.h"
#include "app/GameStart.h"
#include "app/PlayerReport.h"
#include "app/RunReportWiring.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Input/InputScript.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/RunReport.h"
#include "engine/Platform/Settings.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/UIScriptDriver.h"
#include "game/GVData/ProgressBounds.h"
#include "game/MapEditor/MapLoader.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/Services/Ads/ScreenAdPresenter.h"
#include "game/Utils/SaveUtils.h"

namespace gv {

namespace {

constexpr int kBadArguments = 2;
constexpr int kGameFailed = 1;
// Far beyond any run, and small enough that frame arithmetic never overflows.
constexpr int64_t kMaxFrames = int64_t{1} << 40;
// A frame lasts between a tenth of a millisecond and a second: beyond either end the game does not
// play (a zero, tiny or not-a-number step freezes it, a huge one tunnels through every wall).
constexpr double kMinFixedDeltaSeconds = 1e-4;
constexpr double kMaxFixedDeltaSeconds = 1.0;
// An input script of a long run is a few hundred kilobytes.
constexpr uintmax_t kMaxScriptBytes = uintmax_t{64} << 20;
// Set (to anything) in the environment, a run checks the world's lifecycle after every frame and
// fails on a broken rule: the test executables set it for every run of the game they start.
constexpr const char* kCheckWorldVariable = "GRIMVALE_CHECK_WORLD";

void PrintError(const std::string& message) { std::fprintf(stderr, "grimvale: %s\n", message.c_str()); }

std::optional<InputScript> LoadScript(const std::string& file) {
    std::string text;
    std::string error;
    switch (AtomicFile::ReadChecked(file, text, error, kMaxScriptBytes)) {
        case AtomicFile::ReadStatus::Missing:
            PrintError("--input " + file + ": cannot read the file: there is none");
            return std::nullopt;
        case AtomicFile::ReadStatus::Failed:
            PrintError("--input " + error);
            return std::nullopt;
        case AtomicFile::ReadStatus::Read:
            break;
    }
    std::optional<InputScript> script = InputScript::Parse(text, VirtualInput::Shared(), error);
    if (!script) PrintError("--input " + file + ": " + error);
    return script;
}

}  // namespace

void PlayCommand::Configure(CLI::App& app) {
    m_app = &app;
    app.add_option("--data-dir", m_options.dataDir, "The folder for saves, settings and maps");
    app.add_flag("--headless", m_options.headless, "No window, no sound: the offscreen driver, and the run report on standard output");
    app.add_option("--scene", m_options.scene, "Start in this scene instead of the loading scene");
    app.add_option("--level", m_level, "Play generated level N")
        ->check(OptionChecks::WholeNumber(0, GVData::ProgressBounds::kMaxGeneratedLevel));
    app.add_option("--seed", m_seed, "Seed of the generated level")->check(OptionChecks::WholeNumber(INT32_MIN, INT32_MAX));
    app.add_option("--frames", m_frames, "Stop after N frames")->check(OptionChecks::WholeNumber(0, kMaxFrames));
    app.add_option("--fixed-dt", m_fixedDeltaSeconds, "Every frame advances exactly SECONDS (headless default 1/60)")
        ->check(OptionChecks::Number(kMinFixedDeltaSeconds, kMaxFixedDeltaSeconds, "a number of seconds"));
    app.add_option("--input", m_options.inputFile, "A script of input events by frame");
    app.add_option("--screenshot", m_options.screenshotFile, "Write a PNG of the last frame");
    app.add_option("--record-audio", m_options.recordAudioFile,
                   "Headless: write the run's mixed sound to FILE.wav (16-bit stereo, 44.1 kHz)");
    app.add_option("--mail", m_mailArguments, "KEY=VALUE for the start scene's mailbox (integer, true/false or text)")
        ->allow_extra_args(false);
}

bool PlayCommand::ResolveOptions() {
    if (!m_options.recordAudioFile.empty() && !m_options.headless) {
        PrintError("--record-audio records headless runs only: add --headless");
        return false;
    }
    if (m_app->count("--level") > 0) m_options.level = m_level;
    if (m_app->count("--seed") > 0) m_options.seed = m_seed;
    if (m_app->count("--frames") > 0) m_options.frames = m_frames;
    if (m_app->count("--fixed-dt") > 0) m_options.fixedDeltaSeconds = m_fixedDeltaSeconds;
    for (const std::string& argument : m_mailArguments) {
        std::string error;
        std::optional<StartMail> mail = StartMail::Parse(argument, error);
        if (!mail) {
            PrintError(error);
            return false;
        }
        m_options.mail.push_back(std::move(*mail));
    }
    // --level and --seed are shorthands for the generated-level scene and its packages.
    if (m_options.level || m_options.seed) {
        if (!m_options.scene.empty() && m_options.scene != PlayOptions::kGeneratedLevelScene) {
            PrintError("--level and --seed play the \"Generator\" scene, not \"" + m_options.scene + "\"");
            return false;
        }
        m_options.scene = PlayOptions::kGeneratedLevelScene;
        if (m_options.level) {
            // Ahead of the explicit --mail packages, so that those win.
            m_options.mail.insert(m_options.mail.begin(),
                                  {StartMail{"isGenerator", true}, StartMail{"LevelNumber", *m_options.level}});
        }
    }
    return true;
}

int PlayCommand::Run() {
    if (!ResolveOptions()) return kBadArguments;
    ApplicationOptions application;
    application.headless = m_options.headless;
    application.frameLimit = m_options.frames;
    application.fixedDeltaSeconds = m_options.fixedDeltaSeconds;
    application.screenshotFile = m_options.screenshotFile;
    application.recordAudioFile = m_options.recordAudioFile;
    application.checkWorld = std::getenv(kCheckWorldVariable) != nullptr;
    // A malformed script stops the run before anything starts.
    if (!m_options.inputFile.empty()) {
        application.script = LoadScript(m_options.inputFile);
        if (!application.script) return kBadArguments;
    }
    if (m_options.headless) {
        RunReport::BeginOnStandardOutput();
        ConnectEventBusToRunReport();
        ConnectPlayerToRunReport();
    }
    if (!m_options.dataDir.empty()) DataFolder::SetOverride(m_options.dataDir);
    Settings::ResetShared();
    // The save file, maps and service logs are written there from the first frame on. A folder that
    // cannot be made is logged; the game still runs and each write reports its own failure.
    DataFolder::Ensure();
    SaveUtils::SetRoot(DataFolder::Path());
    // What saves killed mid-write left behind (the progress's own files are seen to by Context).
    AtomicFile::RemoveLeftovers(DataFolder::Path());
    AtomicFile::RemoveLeftovers(DataFolder::Path() / MapLoader::kMapsFolder);
    // A player in front of the window watches the test advertisements and answers the consent
    // question; headless runs keep the presenter that answers by itself.
    if (!m_options.headless) {
        Ads::AdvertisementController::SetPresenterFactory([] { return std::make_unique<Ads::ScreenAdPresenter>(); });
    }
    int status = kGameFailed;
    {
        // The world goes before the application: its objects may hold SDL resources.
        Application app(std::move(application));
        if (!app.Start()) {
            if (!m_options.headless) PrintError("no window could be opened; without a display run with --headless");
            RunReport::ReportEnd();
        } else {
            // The renderer outlives the world (drawables may hold its textures) and goes before the window.
            Renderer renderer;
            World world;
            // The script's `tap` and `ui` lines are answered by the interface.
            UIScriptDriver interfaceScript;
            Application::SetInterfaceScriptHook(&interfaceScript);
            RunReport::FollowScenes(world.scenes());
            try {
                PrepareContent();
                EngineRuntime runtime(world);
                if (!renderer.AttachToWindow(app.window().sdl(), world)) {
                    Log::Warning("PlayCommand::running without drawing");
                }
                StartGame(world, m_options);
                status = app.Run(world);
            } catch (const std::exception& e) {
                Log::Error(std::string("GameStart::uncaught exception: ") + e.what());
                RunReport::ReportEnd();
            } catch (...) {
                Log::Error("GameStart::uncaught exception of an unknown type");
                RunReport::ReportEnd();
            }
            Application::SetInterfaceScriptHook(nullptr);
        }
    }
    DisconnectEventBusFromRunReport();
    RunReport::Stop();
    return status;
}

}  // namespace gv
