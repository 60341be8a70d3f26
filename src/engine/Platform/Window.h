#pragma once
// The game's one window: landscape, resizable, 1280x720 by default. The renderer attaches its
// SDL_Renderer to sdl(). In headless runs the same window exists on SDL's offscreen driver.

#include <cstdint>
#include <string>

#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"

struct SDL_Window;

namespace gv {

class Window {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    // Smaller than this, the interface's reference layout no longer fits readably.
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 360;
    // The interface's reference resolution; pointer positions are reported in these pixels.
    static constexpr float kReferenceWidthPixels = 1920.0f;
    static constexpr float kReferenceHeightPixels = 1080.0f;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Needs SDL's video subsystem. Answers false (logged) when no window can be made.
    bool Create(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight);
    void Destroy();

    SDL_Window* sdl() const { return m_window; }
    uint32_t id() const;
    // In window coordinates (the unit of mouse events), not drawable pixels.
    Vec2i size() const;
    bool fullscreen() const;
    // Between a window and the desktop-sized borderless fullscreen.
    void ToggleFullscreen();

    // A point in window coordinates, in the 1920x1080 reference pixels of the interface.
    Vec2 ToReferencePixels(float windowX, float windowY) const;

private:
    SDL_Window* m_window = nullptr;
};

}  // namespace gv
