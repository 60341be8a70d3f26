#pragma once
// Draws the world each frame in FrameStage::Render: clears to the main camera's background, asks every
// enabled drawable for its geometry, draws it in sorting order with as few calls as the textures
// allow, runs the full-screen pass, draws the screen overlays (the interface) on top, and presents.
//
// The frame is drawn into a texture first and copied to the window, so a screenshot taken after the
// frame (Application's hook) reads exactly what was shown, on every renderer.
//
// The art is painted and uploaded before the first frame that is drawn, not when the renderer is
// attached: a headless run that takes no picture never paints it.

#include <SDL.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Math/Vec2i.h"
#include "engine/Render/DrawList.h"

namespace gv {

class TextureAtlas;

class Renderer : public EngineSystem {
public:
    // How far a frame reaches past the screen edge for culling, in world units.
    static constexpr float kCullMarginUnits = 1.0f;
    // Cells of the full-screen pass' warp grid across the screen height (width follows the aspect).
    static constexpr int kWarpGridRows = 12;
    // Full-screen pass parameters, each 0 (off) to about 1 (strong): a screen wobble, colours split
    // apart toward the edges, and darkened corners.
    static constexpr std::string_view kDistortion = "distortion";
    static constexpr std::string_view kAberration = "_AberrationIntensity";
    static constexpr std::string_view kVignette = "_VignetteIntensity";

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // On the game's window: the software renderer under the offscreen driver (headless), else an
    // accelerated one when the machine has it. Adds itself to the world and takes the screenshot hook.
    bool AttachToWindow(SDL_Window* window, World& world);
    // Headless runs (the offscreen driver) draw a frame only when a screenshot asks for it: nobody
    // sees the others, and software drawing costs a few frames' time at window size.
    void SetDrawOnlyForScreenshots(bool lazy) { m_drawOnlyForScreenshots = lazy; }
    bool drawsOnlyForScreenshots() const { return m_drawOnlyForScreenshots; }
    // A software renderer on a picture of its own, for tools, tests and benchmarks.
    bool AttachOffscreen(int width, int height, World& world);
    void Detach();
    bool attached() const { return m_renderer != nullptr; }

    void OnStage(FrameStage stage) override;
    void OnWorldDestroyed() override { m_world = nullptr; }
    // Draws and presents one frame now.
    void RenderFrame();
    // Everything a frame's drawing asks of the processor, without rasterising it: every drawable's
    // geometry collected, sorted and merged into batches, for the world and the interface. Answers
    // the draw calls the frame would make (also drawCallsLastFrame()). What a phone's graphics chip
    // then does with the batches is what the software renderer of headless runs imitates slowly.
    int PrepareFrame();

    // Writes the last frame as a PNG; answers false (logged) when it could not.
    bool SaveScreenshot(const std::string& file);

    // Full-screen pass parameters by name (unknown names read 0).
    void SetPassParameter(std::string_view name, float value);
    float PassParameter(std::string_view name) const;

    // Every SDL draw call of the last frame, and those of the world alone (without the full-screen
    // pass and the copy to the window).
    int drawCallsLastFrame() const { return m_drawCalls; }
    int worldDrawCallsLastFrame() const { return m_worldDrawCalls; }
    // Those of the screen overlays alone.
    int overlayDrawCallsLastFrame() const { return m_overlayDrawCalls; }
    Vec2i outputSize() const;
    SDL_Renderer* sdl() const { return m_renderer; }
    // The art, painted on first use.
    const TextureAtlas& atlas() const;
    // Its texture on this renderer, uploaded on first use; none when there is no renderer or the
    // upload failed (logged once).
    SDL_Texture* atlasTexture();
    // The renderer drawing the current world, if any (drawables that make their own textures use it).
    static Renderer* Active();
    // Changes whenever an SDL renderer is made or goes: textures made under another generation are gone.
    static uint64_t Generation();

private:
    bool Finish(World& world);
    // Paints and uploads the art when no frame has needed it yet; false when it cannot be drawn.
    bool EnsureArt();
    bool EnsureTarget(SDL_Texture*& target, Vec2i size);
    void CollectWorld(Vec2i size);
    void CollectOverlays(Vec2i size);
    void DrawWorld(Vec2i size);
    void DrawOverlays(Vec2i size);
    // SDL calls of the full-screen pass with the current parameters.
    int PassCallCount() const;
    bool PassActive() const;
    int DrawPass(Vec2i size);
    int DrawLensPass(Vec2i size);
    int DrawWarpedPass(Vec2i size);
    int DrawVignette(Vec2i size, float strength);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_offscreenSurface = nullptr;
    SDL_Window* m_window = nullptr;
    World* m_world = nullptr;
    SDL_Texture* m_atlasTexture = nullptr;
    // The upload failed on this renderer: it is not tried again every frame.
    bool m_artFailed = false;
    SDL_Texture* m_frameTarget = nullptr;
    SDL_Texture* m_sceneTarget = nullptr;
    DrawList m_drawList;
    SDL_Color m_background{0, 0, 0, 255};
    DrawList m_overlayList;
    std::vector<SDL_Vertex> m_warpVertices;
    std::vector<int> m_warpIndices;
    std::vector<std::pair<std::string, float>> m_passParameters;
    int m_drawCalls = 0;
    int m_worldDrawCalls = 0;
    int m_overlayDrawCalls = 0;
    bool m_ownsScreenshotHook = false;
    bool m_drawOnlyForScreenshots = false;
    // A frame ran since the last drawing (for drawing on demand).
    bool m_frameUndrawn = false;
};

}  // namespace gv
