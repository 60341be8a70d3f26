#pragma once
// Something drawn over the finished world picture, in screen pixels, after the full-screen pass so
// that it is never warped: the interface canvases. The renderer asks every overlay of its world for
// its geometry each frame, then sorts and draws it in as few calls as the textures allow.

#include <SDL.h>

#include "engine/Math/Vec2i.h"
#include "engine/Render/DrawList.h"

namespace gv {

class TextureAtlas;
class World;

struct OverlayContext {
    SDL_Renderer* renderer = nullptr;  // none when drawing is only counted
    DrawList* drawList = nullptr;
    Vec2i screenPixels;
    const TextureAtlas* atlas = nullptr;
    SDL_Texture* atlasTexture = nullptr;
};

class ScreenOverlay {
public:
    // Joins the renderers' list; leaves it when destroyed.
    explicit ScreenOverlay(World& world);
    virtual ~ScreenOverlay();
    ScreenOverlay(const ScreenOverlay&) = delete;
    ScreenOverlay& operator=(const ScreenOverlay&) = delete;

    World& overlayWorld() const { return *m_world; }
    virtual void DrawOverlay(OverlayContext& context) = 0;

    // The overlays of this world, in the order they were made.
    template <class Visit>
    static void ForEach(const World& world, Visit&& visit) {
        for (ScreenOverlay* overlay : List()) {
            if (&overlay->overlayWorld() == &world) visit(*overlay);
        }
    }

private:
    static std::vector<ScreenOverlay*>& List();
    World* m_world;
};

}  // namespace gv
