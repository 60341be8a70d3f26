#pragma once
// Runs the game: SDL, the window, the device input and the frame loop around the World.
//
// Each frame: device events -> virtual input (devices, then the input script) -> World::Frame(dt) ->
// the frame's screenshots -> the frame's sound into the recording -> pacing. dt is the measured real time, or exactly the fixed step of a
// reproducible run (headless runs default to 1/60 s).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio/AudioRecorder.h"
#include "engine/Core/World.h"
#include "engine/Input/DeviceInput.h"
#include "engine/Input/InputScript.h"
#include "engine/Input/InterfaceScriptHook.h"
#include "engine/Platform/Window.h"

namespace gv {

class VirtualInput;

struct ApplicationOptions {
    // SDL's offscreen video driver and the null audio output; only scripted input; the run report.
    bool headless = false;
    // Every frame advances exactly this much; unset: measured (headless: kHeadlessFrameSeconds).
    std::optional<double> fixedDeltaSeconds;
    // Stop after this many frames; unset: until quit.
    std::optional<int64_t> frameLimit;
    // A PNG of the last frame.
    std::string screenshotFile;
    // Headless only: a WAV file of everything the run's sounds and music mix to, frame by frame.
    std::string recordAudioFile;
    std::optional<InputScript> script;
    // After every frame the world's lifecycle is checked (WorldValidator); a broken rule fails the
    // run like an uncaught error. The scenario tests ask for it.
    bool checkWorld = false;
};

class Application {
public:
    static constexpr const char* kTitle = "Grimvale";
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
    // A windowed run whose game asked for no frame rate still must not spin a core.
    static constexpr int kDefaultFrameRate = 60;

    // Writes a PNG of the frame just drawn to the file; answers false when it could not. Filled in by
    // the renderer.
    using ScreenshotHook = std::function<bool(const std::string& file)>;

    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // SDL, the window and the recording, if one is asked for. Answers false (logged) when they
    // cannot be had.
    bool Start();
    // Runs frames until the frame limit, a quit request or the window closing, then writes the run
    // report's end line. Answers the exit status: 0 done, 1 the game failed (an uncaught exception).
    int Run(World& world);

    Window& window() { return m_window; }
    const ApplicationOptions& options() const { return m_options; }
    // The number of frames run so far.
    int64_t framesRun() const { return m_frame; }

    // The game asks to quit; the loop ends after the current frame.
    static void RequestQuit();
    static bool QuitRequested();
    static void SetScreenshotHook(ScreenshotHook hook);
    // Answers the script's `tap` and `ui` lines (none: they are ignored). Not owned.
    static void SetInterfaceScriptHook(InterfaceScriptHook* hook);

private:
    // Takes the frame's scripted screenshots once the frame is drawn, still inside the frame.
    class FrameHooks : public EngineSystem {
    public:
        explicit FrameHooks(Application& app) : m_app(app) {}
        void OnStage(FrameStage stage) override;

    private:
        Application& m_app;
    };

    bool StartRecording();
    void PumpEvents(VirtualInput& input);
    void HandleWindowEvent(const SDL_Event& event, VirtualInput& input);
    bool IsFullscreenShortcut(const SDL_Event& event) const;
    void RunFrame(World& world, VirtualInput& input, double deltaSeconds);
    void CheckWorld(const World& world) const;
    void TakeScreenshot(const std::string& file);
    double NextDeltaSeconds();
    void Pace();

    ApplicationOptions m_options;
    Window m_window;
    DeviceInput m_devices;
    AudioRecorder m_recorder;
    FrameHooks m_frameHooks{*this};
    std::vector<std::string> m_frameScreenshots;
    std::vector<const InputScriptEvent*> m_interfaceRequests;
    int64_t m_frame = 0;
    bool m_sdlStarted = false;
    bool m_windowClosed = false;
    int64_t m_frameStartNanoseconds = 0;
};

}  // namespace gv
