#include "engine/Platform/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <thread>

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Core/WorldValidator.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Platform/Browser.h"
#include "engine/Platform/RunReport.h"
#include "engine/Platform/Settings.h"

namespace gv {

namespace {

bool g_quitRequested = false;

Application::ScreenshotHook& Hook() {
    static Application::ScreenshotHook hook;
    return hook;
}

InterfaceScriptHook* g_interfaceHook = nullptr;

int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Headless runs must never reach a real screen, speaker or browser, even on a developer's desktop.
void ChooseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The software renderer draws straight into the offscreen window's pixels; passing them through a
    // GL texture would load the whole GL stack for nothing, and its drivers leave memory behind when
    // SDL unloads them at exit.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Browser::SetOpenerProgram("");
}

}  // namespace

Application::Application(ApplicationOptions options) : m_options(std::move(options)) {}

Application::~Application() {
    m_devices.CloseControllers();
    m_window.Destroy();
    if (m_sdlStarted) SDL_Quit();
}

void Application::RequestQuit() { g_quitRequested = true; }
bool Application::QuitRequested() { return g_quitRequested; }
void Application::SetScreenshotHook(ScreenshotHook hook) { Hook() = std::move(hook); }
void Application::SetInterfaceScriptHook(InterfaceScriptHook* hook) { g_interfaceHook = hook; }

bool Application::Start() {
    // A run starts from a clean slate: game time at zero, nothing held.
    g_quitRequested = false;
    Time::Reset();
    VirtualInput::Shared() = VirtualInput();
    if (m_options.headless) ChooseHeadlessDrivers();
    // Touches are reported as touches; SDL's mouse imitation of them would count every finger twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The game is played in landscape only; phones must not turn it upright.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // Headless runs take their input from the script only, so a plugged-in pad cannot change a result.
    if (!m_options.headless) systems |= SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(systems) != 0) {
        Log::Error(std::string("Application::cannot start SDL: ") + SDL_GetError());
        return false;
    }
    m_sdlStarted = true;
    if (!m_window.Create(kTitle)) return false;
    if (!m_options.recordAudioFile.empty()) return StartRecording();
    // Nobody listens to a headless run: its voices only keep their state, and nothing is mixed.
    if (m_options.headless) AudioDevice::UseOutput(AudioDevice::Output::Silent);
    return true;
}

bool Application::StartRecording() {
    AudioDevice::UseOutput(AudioDevice::Output::Recording);
    if (AudioDevice::Shared().output() != AudioDevice::Output::Recording) {
        Log::Error("Application::the sound mixer cannot record; " + m_options.recordAudioFile + " not written");
        return false;
    }
    std::string error;
    if (!m_recorder.Open(m_options.recordAudioFile, error)) {
        Log::Error("Application::cannot record the sound: " + error);
        return false;
    }
    return true;
}

int Application::Run(World& world) {
    VirtualInput& input = VirtualInput::Shared();
    int status = 0;
    m_frameStartNanoseconds = NowNanoseconds();
    world.AddSystem(&m_frameHooks);
    try {
        while (!(m_options.frameLimit && m_frame >= *m_options.frameLimit) && !g_quitRequested) {
            input.BeginFrame();
            PumpEvents(input);
            if (m_windowClosed) break;
            RunFrame(world, input, NextDeltaSeconds());
            Pace();
        }
        if (!m_options.screenshotFile.empty()) TakeScreenshot(m_options.screenshotFile);
    } catch (const std::exception& e) {
        Log::Error(std::string("Application::uncaught exception: ") + e.what());
        status = 1;
    } catch (...) {
        Log::Error("Application::uncaught exception of an unknown type");
        status = 1;
    }
    world.RemoveSystem(&m_frameHooks);
    if (m_recorder.IsOpen() && !m_recorder.Finish()) status = 1;
    Settings::SaveSharedIfChanged();
    RunReport::ReportEnd();
    return status;
}

void Application::RunFrame(World& world, VirtualInput& input, double deltaSeconds) {
    if (!m_options.headless) m_devices.PollControllers(input);
    m_frameScreenshots.clear();
    m_interfaceRequests.clear();
    if (m_options.script) m_options.script->Apply(m_frame, input, m_frameScreenshots, &m_interfaceRequests);
    if (g_interfaceHook) g_interfaceHook->BeforeFrame(m_interfaceRequests, input);
    input.Resolve();
    world.Frame(static_cast<float>(deltaSeconds));
    // The sound goes on at the speed of real time, not of the game's (paused) clock.
    m_recorder.Advance(deltaSeconds);
    if (m_options.checkWorld) CheckWorld(world);
    ++m_frame;
}

void Application::CheckWorld(const World& world) const {
    const std::vector<std::string> problems = WorldValidator::Problems(world);
    if (problems.empty()) return;
    std::string text = "the world broke its lifecycle in frame " + std::to_string(m_frame) + ":";
    for (const std::string& problem : problems) text += " " + problem + ";";
    throw std::logic_error(text);
}

void Application::FrameHooks::OnStage(FrameStage stage) {
    if (stage != FrameStage::EndOfFrame) return;
    for (const std::string& file : m_app.m_frameScreenshots) m_app.TakeScreenshot(file);
    m_app.m_frameScreenshots.clear();
    if (g_interfaceHook && !m_app.m_interfaceRequests.empty()) g_interfaceHook->AfterFrameDrawn(m_app.m_interfaceRequests);
    m_app.m_interfaceRequests.clear();
}

void Application::PumpEvents(VirtualInput& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: m_windowClosed = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(event, input); break;
            default:
                if (IsFullscreenShortcut(event)) {
                    m_window.ToggleFullscreen();
                } else if (!m_options.headless) {
                    m_devices.HandleEvent(event, m_window, input);
                }
                break;
        }
    }
}

void Application::HandleWindowEvent(const SDL_Event& event, VirtualInput& input) {
    if (event.window.windowID != m_window.id()) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: m_windowClosed = true; break;
        // Keys released while another window had the focus never reach us: let go of everything.
        case SDL_WINDOWEVENT_FOCUS_LOST: input.ReleaseAll(); break;
        default: break;
    }
}

bool Application::IsFullscreenShortcut(const SDL_Event& event) const {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    SDL_Keycode key = event.key.keysym.sym;
    bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

double Application::NextDeltaSeconds() {
    int64_t now = NowNanoseconds();
    double measured = static_cast<double>(now - m_frameStartNanoseconds) * 1e-9;
    m_frameStartNanoseconds = now;
    if (m_options.fixedDeltaSeconds) return *m_options.fixedDeltaSeconds;
    if (m_options.headless) return kHeadlessFrameSeconds;
    // The first frame has no previous frame to measure from.
    return m_frame == 0 ? 1.0 / kDefaultFrameRate : measured;
}

void Application::Pace() {
    if (m_options.headless) return;
    int framesPerSecond = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
    int64_t frameNanoseconds = 1'000'000'000LL / framesPerSecond;
    int64_t due = m_frameStartNanoseconds + frameNanoseconds;
    int64_t now = NowNanoseconds();
    if (now < due) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
}

void Application::TakeScreenshot(const std::string& file) {
    if (!Hook()) {
        Log::Warning("Application::no renderer yet: screenshot " + file + " not written");
        return;
    }
    if (!Hook()(file)) Log::Error("Application::screenshot " + file + " could not be written");
}

}  // namespace gv
