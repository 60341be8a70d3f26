/*
 * Draws a world into a texture, adds the full-screen pass and the screen overlays, and copies the
 * result to the output. Both attach calls begin with Detach, make an SDL renderer and end in
 * Finish, which joins the world; from then on OnStage drives RenderFrame. Collecting geometry is
 * separate from submitting it, so PrepareFrame can count draw calls from the same lists that
 * RenderFrame draws. Textures belong to the SDL renderer that made them, and the generation number
 * tells their holders when that renderer has changed.
 */
#include "engine/Render/Renderer.h"

#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Application.h"
#include "engine/Render/ArtSource.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderable.h"
#include "engine/Render/ScreenOverlay.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {
Renderer* g_active = nullptr;
// Starts at 1 and only grows, so 0 can stand for no generation at all.
uint64_t g_generation = 1;
// With no camera in the scene the view still has a sensible scale.
constexpr float kFallbackPixelsPerUnit = 48.0f;
// How fast the distortion wobble moves, in waves per second, and how far it pushes at full strength
// (in fractions of the screen height).
constexpr float kWobbleHertz = 1.3f;
constexpr float kWobbleReach = 0.012f;
constexpr float kColourSplitReach = 0.006f;
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Detach(); }

Renderer* Renderer::Active() { return g_active; }
uint64_t Renderer::Generation() { return g_generation; }

bool Renderer::AttachToWindow(SDL_Window* window, World& world) {
    Detach();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    if (!offscreen) m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Detach left m_renderer null, so this runs both under the offscreen driver and when no
    // accelerated renderer could be made.
    if (!m_renderer) m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer) {
        Log::Error(std::string("Renderer::cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    m_window = window;
    m_drawOnlyForScreenshots = offscreen;
    if (!Finish(world)) return false;
    // The hook captures this object, so it must be cleared before the renderer goes. The flag
    // below tells Detach to do so; a renderer attached offscreen never sets it and leaves the hook
    // alone.
    Application::SetScreenshotHook([this](const std::string& file) { return SaveScreenshot(file); });
    m_ownsScreenshotHook = true;
    return true;
}

bool Renderer::AttachOffscreen(int width, int height, World& world) {
    Detach();
    m_offscreenSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_offscreenSurface) m_renderer = SDL_CreateSoftwareRenderer(m_offscreenSurface);
    if (!m_renderer) {
        Log::Error(std::string("Renderer::cannot make an offscreen picture: ") + SDL_GetError());
        Detach();
        return false;
    }
    return Finish(world);
}

bool Renderer::Finish(World& world) {
    // Joins the world once an SDL renderer exists. A new renderer means a new generation, and it
    // gets its own try at uploading the art even if the upload failed on the one before.
    ++g_generation;
    m_artFailed = false;
    m_world = &world;
    world.AddSystem(this);
    g_active = this;
    return true;
}

const TextureAtlas& Renderer::atlas() const { return ArtSource::Shared(); }

SDL_Texture* Renderer::atlasTexture() {
    EnsureArt();
    return m_atlasTexture;
}

// Uploads at most once per renderer: a texture that exists is kept, and a failure is remembered,
// so it is logged once and not repeated every frame.
bool Renderer::EnsureArt() {
    if (m_atlasTexture) return true;
    if (!m_renderer || m_artFailed) return false;
    m_atlasTexture = ArtSource::Shared().CreateTexture(m_renderer);
    if (!m_atlasTexture) {
        m_artFailed = true;
        Log::Error(std::string("Renderer::cannot upload the art, nothing is drawn: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Undoes an attach, whole or partial, and does nothing harmful when called again, since each
// handle is checked and then nulled. The order matters: textures go before the renderer that owns
// them, and the offscreen surface goes last because the software renderer draws into it.
void Renderer::Detach() {
    if (m_world) m_world->RemoveSystem(this);
    m_world = nullptr;
    if (m_ownsScreenshotHook) Application::SetScreenshotHook({});
    m_ownsScreenshotHook = false;
    // Another renderer may have become the active one since; it keeps its place.
    if (g_active == this) g_active = nullptr;
    if (m_sceneTarget) SDL_DestroyTexture(m_sceneTarget);
    if (m_frameTarget) SDL_DestroyTexture(m_frameTarget);
    if (m_atlasTexture) SDL_DestroyTexture(m_atlasTexture);
    m_sceneTarget = m_frameTarget = m_atlasTexture = nullptr;
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
        ++g_generation;
    }
    m_renderer = nullptr;
    if (m_offscreenSurface) SDL_FreeSurface(m_offscreenSurface);
    m_offscreenSurface = nullptr;
    m_window = nullptr;
}

void Renderer::OnStage(FrameStage stage) {
    if (stage != FrameStage::Render) return;
    if (m_drawOnlyForScreenshots) {
        // The frame is only noted as due; SaveScreenshot draws it if a picture is asked for.
        m_frameUndrawn = true;
        return;
    }
    RenderFrame();
}

Vec2i Renderer::outputSize() const {
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {w, h};
}

// Makes the target match the size, reusing the texture while the size stays the same. After a
// resize the old texture is destroyed and replaced; if that fails the target is null, not
// dangling, because the parameter is a reference to the member.
bool Renderer::EnsureTarget(SDL_Texture*& target, Vec2i size) {
    if (target) {
        int w = 0, h = 0;
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        if (w == size.x && h == size.y) return true;
        SDL_DestroyTexture(target);
    }
    target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    return target != nullptr;
}

void Renderer::SetPassParameter(std::string_view name, float value) {
    for (auto& [key, stored] : m_passParameters) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    m_passParameters.emplace_back(std::string(name), value);
}

float Renderer::PassParameter(std::string_view name) const {
    for (const auto& [key, value] : m_passParameters) {
        if (key == name) return value;
    }
    return 0.0f;
}

// Fills the draw list and the background colour without drawing anything, which lets PrepareFrame
// share it with DrawWorld. Without a camera the view keeps its default position, takes the
// fallback scale and the background is black.
void Renderer::CollectWorld(Vec2i size) {
    const Camera* camera = m_world ? Camera::Main(*m_world) : nullptr;
    RenderContext context;
    context.renderer = m_renderer;
    context.drawList = &m_drawList;
    context.atlas = &ArtSource::Shared();
    context.atlasTexture = m_atlasTexture;
    if (camera) {
        context.view = camera->View(size);
    } else {
        context.view.screenSize = {static_cast<float>(size.x), static_cast<float>(size.y)};
        context.view.pixelsPerUnit = kFallbackPixelsPerUnit;
    }
    const Vec2 margin{kCullMarginUnits, kCullMarginUnits};
    // The margin widens the view on all four sides: with one unit, a view from 0 to 10 collects
    // drawables from -1 to 11.
    context.cullMin = context.view.worldMin() - margin;
    context.cullMax = context.view.worldMax() + margin;
    m_background = ToSDLColor(camera ? camera->backgroundColor() : Color::Black());
    m_drawList.Clear();
    if (m_world) Renderable::ForEachEnabled(*m_world, [&](Renderable& r) { r.Draw(context); });
    m_drawList.Sort();
}

void Renderer::DrawWorld(Vec2i size) {
    CollectWorld(size);
    // Clears whichever target RenderFrame has bound, the scene texture when the pass runs and the
    // frame texture otherwise.
    SDL_SetRenderDrawColor(m_renderer, m_background.r, m_background.g, m_background.b, 255);
    SDL_RenderClear(m_renderer);
    m_worldDrawCalls = m_drawList.Submit(m_renderer);
    m_drawCalls += m_worldDrawCalls;
}

void Renderer::CollectOverlays(Vec2i size) {
    // Cleared before the world check, so a world that is gone leaves no overlays behind for
    // PrepareFrame to count.
    m_overlayList.Clear();
    if (!m_world) return;
    OverlayContext context;
    context.renderer = m_renderer;
    context.drawList = &m_overlayList;
    context.screenPixels = size;
    context.atlas = &ArtSource::Shared();
    context.atlasTexture = m_atlasTexture;
    ScreenOverlay::ForEach(*m_world, [&](ScreenOverlay& overlay) { overlay.DrawOverlay(context); });
    m_overlayList.Sort();
}

void Renderer::DrawOverlays(Vec2i size) {
    CollectOverlays(size);
    m_overlayDrawCalls = m_world ? m_overlayList.Submit(m_renderer) : 0;
    m_drawCalls += m_overlayDrawCalls;
}

// Predicts what DrawPass will return without drawing, so the two must change together. With
// aberration 0.5 and vignette 0.3 it answers 3 + 1 = 4; with the vignette alone, 1 + 1 = 2.
int Renderer::PassCallCount() const {
    if (!PassActive()) return 0;
    // Split colours take a copy each, red, green and blue; otherwise the picture goes over once.
    const int copies = PassParameter(kAberration) > 0.0f ? 3 : 1;
    return copies + (PassParameter(kVignette) > 0.0f ? 1 : 0);
}

int Renderer::PrepareFrame() {
    m_drawCalls = 0;
    const Vec2i size = outputSize();
    if (!m_renderer || size.x <= 0 || size.y <= 0) return 0;
    // The art is not uploaded on this path, so drawables may be handed a null atlas texture.
    CollectWorld(size);
    CollectOverlays(size);
    m_worldDrawCalls = m_drawList.BatchCount();
    m_overlayDrawCalls = m_overlayList.BatchCount();
    // The world, the full-screen pass, the interface and the copy to the output.
    m_drawCalls = m_worldDrawCalls + PassCallCount() + m_overlayDrawCalls + 1;
    return m_drawCalls;
}

bool Renderer::PassActive() const {
    return PassParameter(kDistortion) > 0.0f || PassParameter(kAberration) > 0.0f || PassParameter(kVignette) > 0.0f;
}

int Renderer::DrawPass(Vec2i size) {
    // Both ways handle split colours themselves; only a wobble needs the grid. The vignette goes
    // over either result.
    int calls = PassParameter(kDistortion) > 0.0f ? DrawWarpedPass(size) : DrawLensPass(size);
    const float vignette = PassParameter(kVignette);
    if (vignette > 0.0f) calls += DrawVignette(size, vignette);
    return calls;
}

int Renderer::DrawLensPass(Vec2i size) {
    // Without a wobble the picture is copied whole, once per colour when the colours split: red a
    // little enlarged about the middle, blue a little shrunk, so the split is nothing at the centre
    // and grows toward the edges, as through a lens. Whole copies leave no seams between triangles.
    const float split = kColourSplitReach * static_cast<float>(size.y) * std::max(0.0f, PassParameter(kAberration));
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    if (split <= 0.0f) {
        SDL_SetTextureBlendMode(m_sceneTarget, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(m_sceneTarget, 255, 255, 255);
        SDL_RenderCopy(m_renderer, m_sceneTarget, nullptr, nullptr);
        return 1;
    }
    // The copies add up, which gives the picture back only because RenderFrame cleared the target
    // to black first.
    SDL_SetTextureBlendMode(m_sceneTarget, SDL_BLENDMODE_ADD);
    const float aspect = h / std::max(1.0f, w);
    const struct {
        Uint8 r, g, b;
        float grow;
    } copies[3] = {{255, 0, 0, split}, {0, 255, 0, 0.0f}, {0, 0, 255, -split}};
    for (const auto& copy : copies) {
        SDL_SetTextureColorMod(m_sceneTarget, copy.r, copy.g, copy.b);
        // Grows evenly about the middle. At 1600 by 1000 with a split of 3, red starts at (-3,
        // -1.875) and is 1606 by 1003.75, while blue starts at (3, 1.875) and is 1594 by 996.25;
        // both stay centred on (800, 500).
        const SDL_FRect target{-copy.grow, -copy.grow * aspect, w + 2.0f * copy.grow, h + 2.0f * copy.grow * aspect};
        SDL_RenderCopyF(m_renderer, m_sceneTarget, nullptr, &target);
    }
    // The tint is state of the texture, so it is set back to white and not left at blue.
    SDL_SetTextureColorMod(m_sceneTarget, 255, 255, 255);
    return 3;
}

// Draws the scene through a grid whose inner vertices are pushed about by sine waves while their
// texture coordinates stay regular, which bends the picture. Answers the number of calls, one per
// copy.
int Renderer::DrawWarpedPass(Vec2i size) {
    const int rows = kWarpGridRows;
    // Keeps the cells about square: 1600 by 1000 gives 12 * 1.6 = 19.2, so 19 columns, and with 12
    // rows 13 * 20 = 260 vertices.
    const int columns = std::max(1, static_cast<int>(std::lround(static_cast<float>(rows) * static_cast<float>(size.x) /
                                                                 static_cast<float>(std::max(1, size.y)))));
    const size_t vertexCount = static_cast<size_t>((rows + 1) * (columns + 1));
    m_warpVertices.resize(vertexCount);
    m_warpIndices.clear();
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // The cell's corners are a and b above, c and d below, split along a to d. With 19
            // columns a row holds 20 vertices, so row 1, column 2 has a = 22, b = 23, c = 42 and d
            // = 43.
            const int a = j * (columns + 1) + i;
            const int b = a + 1, c = a + columns + 1, d = c + 1;
            m_warpIndices.insert(m_warpIndices.end(), {a, b, d, a, d, c});
        }
    }
    // Phase in radians: the sideways wave takes 1 / 1.3, about 0.77 seconds, to come round. The
    // vertical one below runs 1.3 times faster, so the two drift against each other.
    const float t = static_cast<float>(Time::UnscaledTime()) * kWobbleHertz * 2.0f * 3.14159265f;
    const float reach = kWobbleReach * static_cast<float>(size.y) * std::max(0.0f, PassParameter(kDistortion));
    const float split = kColourSplitReach * static_cast<float>(size.y) * std::max(0.0f, PassParameter(kAberration));
    // Split colours are three additive copies, red, green and blue, which add up to the picture.
    const SDL_Color channels[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    const SDL_Color whole{255, 255, 255, 255};
    const int copies = split > 0.0f ? 3 : 1;
    // Adding suits the single white copy too, as the target underneath is black.
    SDL_SetTextureBlendMode(m_sceneTarget, SDL_BLENDMODE_ADD);
    int calls = 0;
    for (int copy = 0; copy < copies; ++copy) {
        // Red moves left by the split, green stays and blue moves right.
        const float shift = copies == 3 ? static_cast<float>(copy - 1) * split : 0.0f;
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= columns; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(columns);
                const float v = static_cast<float>(j) / static_cast<float>(rows);
                // Edges stay put so the picture never pulls away from the screen border; the split
                // grows toward them, as a lens does.
                const bool edge = i == 0 || j == 0 || i == columns || j == rows;
                // 0 in the middle and 1 at the left and right sides; at u = 0.75 it is 0.5, so
                // half the split applies.
                const float fromCentre = std::abs(u - 0.5f) * 2.0f;
                const float dx = edge ? 0.0f : std::sin(v * 9.0f + t) * reach + shift * fromCentre;
                const float dy = edge ? 0.0f : std::cos(u * 7.0f + t * 1.3f) * reach;
                SDL_Vertex& vertex = m_warpVertices[static_cast<size_t>(j * (columns + 1) + i)];
                vertex.position = {u * static_cast<float>(size.x) + dx, v * static_cast<float>(size.y) + dy};
                vertex.color = copies == 3 ? channels[copy] : whole;
                vertex.tex_coord = {u, v};
            }
        }
        // SDL copies the vertices during the call, so the same buffer can be refilled for the next
        // colour.
        SDL_RenderGeometry(m_renderer, m_sceneTarget, m_warpVertices.data(), static_cast<int>(m_warpVertices.size()),
                           m_warpIndices.data(), static_cast<int>(m_warpIndices.size()));
        ++calls;
    }
    return calls;
}

int Renderer::DrawVignette(Vec2i size, float strength) {
    // A frame of dark quads: clear inside, shaded toward the screen's border.
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    // Taken from the shorter side, so the inner corners cannot cross. At 800 by 600 the inset is
    // 180, and the clear part runs from (180, 180) to (620, 420).
    const float inset = 0.3f * std::min(w, h);
    // Alpha at the border, at most 200 of 255, so even full strength leaves some picture showing;
    // 0.5 gives 100.
    const Uint8 edge = static_cast<Uint8>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 200.0f));
    const SDL_FPoint outer[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_FPoint inner[4] = {{inset, inset}, {w - inset, inset}, {w - inset, h - inset}, {inset, h - inset}};
    SDL_Vertex vertices[8];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {outer[i], {0, 0, 0, edge}, {0, 0}};
        vertices[i + 4] = {inner[i], {0, 0, 0, 0}, {0, 0}};
    }
    // Outer corners are 0 to 3 and inner ones 4 to 7. Each side of the frame is two triangles, and
    // the alpha blends across them from the border to zero.
    const int indices[24] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, nullptr, vertices, 8, indices, 24);
    return 1;
}

void Renderer::RenderFrame() {
    if (!m_renderer) return;
    m_frameUndrawn = false;
    m_drawCalls = 0;
    const Vec2i size = outputSize();
    if (size.x <= 0 || size.y <= 0 || !EnsureArt() || !EnsureTarget(m_frameTarget, size)) return;
    // If the scene texture cannot be made, the world is drawn straight into the frame texture and
    // the pass is left out.
    const bool warped = PassActive() && EnsureTarget(m_sceneTarget, size);
    SDL_SetRenderTarget(m_renderer, warped ? m_sceneTarget : m_frameTarget);
    DrawWorld(size);
    if (warped) {
        SDL_SetRenderTarget(m_renderer, m_frameTarget);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        m_drawCalls += DrawPass(size);
    }
    DrawOverlays(size);
    // A null target is the output itself; the frame texture must be unbound before it can be
    // copied from.
    SDL_SetRenderTarget(m_renderer, nullptr);
    // Without blending, alpha left in the frame texture cannot mix the picture with what the
    // output held before.
    SDL_SetTextureBlendMode(m_frameTarget, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, m_frameTarget, nullptr, nullptr);
    ++m_drawCalls;
    SDL_RenderPresent(m_renderer);
}

bool Renderer::SaveScreenshot(const std::string& file) {
    // Draws now when the latest frame was skipped or none has been drawn yet; otherwise the frame
    // texture already holds the picture.
    if (m_renderer && (m_frameUndrawn || !m_frameTarget)) RenderFrame();
    if (!m_renderer || !m_frameTarget) {
        Log::Error("Renderer::no frame drawn yet: screenshot " + file + " not written");
        return false;
    }
    const Vec2i size = outputSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // Pixels are read from the bound target, and the frame texture still holds its content after
    // presenting, which the window need not.
    SDL_SetRenderTarget(m_renderer, m_frameTarget);
    const bool read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(m_renderer, nullptr);
    // The picture is opaque whatever the drawables left in the alpha channel.
    if (read) {
        for (int y = 0; y < size.y; ++y) {
            // The pitch is in bytes and may be longer than the row, so rows are stepped in bytes
            // before the cast. The alpha is the top byte: 0x00123456 becomes 0xFF123456.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < size.x; ++x) row[x] |= 0xFF000000u;
        }
    }
    const bool saved = read && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) Log::Error("Renderer::screenshot " + file + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace gv
