/*
 * Owns a single SDL window from Create to Destroy and converts pointer positions to the
 * interface's reference pixels. The queries also work without a window, giving an id of 0, the
 * default size and no fullscreen.
 */
#include "engine/Platform/Window.h"

#include <SDL.h>

#include "engine/Core/Log.h"

namespace gv {

Window::~Window() { Destroy(); }

bool Window::Create(const std::string& title, int width, int height) {
    // Calling Create again replaces the old window instead of leaking it.
    Destroy();
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        Log::Error(std::string("Window::cannot create the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, kMinimumWidth, kMinimumHeight);
    return true;
}

void Window::Destroy() {
    if (m_window) SDL_DestroyWindow(m_window);
    // Resetting the pointer makes a second Destroy, such as the destructor's, do nothing.
    m_window = nullptr;
}

uint32_t Window::id() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

Vec2i Window::size() const {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    if (m_window) SDL_GetWindowSize(m_window, &width, &height);
    return {width, height};
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test catches
    // both kinds.
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::ToggleFullscreen() {
    if (!m_window) return;
    Uint32 mode = fullscreen() ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(m_window, mode) != 0) {
        Log::Warning(std::string("Window::cannot switch fullscreen: ") + SDL_GetError());
    }
}

Vec2 Window::ToReferencePixels(float windowX, float windowY) const {
    Vec2i windowSize = size();
    // Guards the division against a zero size. In a 1280x720 window the point (640, 360) becomes
    // (960, 540).
    float width = windowSize.x > 0 ? static_cast<float>(windowSize.x) : 1.0f;
    float height = windowSize.y > 0 ? static_cast<float>(windowSize.y) : 1.0f;
    return {windowX * kReferenceWidthPixels / width, windowY * kReferenceHeightPixels / height};
}

}  // namespace gv
