#pragma once
// Base of everything the renderer draws in the world. Enabled drawables on active objects are listed
// for the renderer; each frame it asks them to put their geometry into the frame's draw list.

#include <SDL.h>

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/SlotList.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/SortingLayers.h"

namespace gv {

class TextureAtlas;

// What a drawable needs for one frame.
struct RenderContext {
    SDL_Renderer* renderer = nullptr;  // none when drawing is only counted (tests, benchmarks)
    DrawList* drawList = nullptr;
    ViewTransform view;
    const TextureAtlas* atlas = nullptr;
    SDL_Texture* atlasTexture = nullptr;
    // World rectangle on screen, with a margin, for culling.
    Vec2 cullMin;
    Vec2 cullMax;

    bool Overlaps(Vec2 min, Vec2 max) const {
        return max.x >= cullMin.x && min.x <= cullMax.x && max.y >= cullMin.y && min.y <= cullMax.y;
    }
};

class Renderable : public Component {
public:
    // Leaves the list even when it goes without being disabled first.
    ~Renderable() override;
    void OnEnable() final;
    void OnDisable() final;

    int sortingLayer() const { return m_sortingLayer; }
    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    // Unknown names fall back to "Default".
    void SetSortingLayer(std::string_view name);
    int orderInLayer() const { return m_orderInLayer; }
    void SetOrderInLayer(int order) { m_orderInLayer = order; }
    DrawList::Place place() const { return {m_sortingLayer, m_orderInLayer}; }

    virtual void Draw(RenderContext& context) = 0;

    // The enabled drawables of this world, in the order they were enabled.
    template <class Visit>
    static void ForEachEnabled(const World& world, Visit&& visit);

protected:
    // Fields every drawable shares.
    void ReflectPlace(Reflector& r);
    virtual void OnBecameVisible() {}
    virtual void OnBecameHidden() {}

private:
    static SlotList<Renderable>& Enabled();
    // Walks in progress: the list closes its gaps only outside them.
    static int& Walking();
    int m_enabledSlot = -1;
    std::string m_sortingLayerName{SortingLayers::NameOf(SortingLayers::kDefault)};
    int m_sortingLayer = SortingLayers::kDefault;
    int m_orderInLayer = 0;
};

template <class Visit>
void Renderable::ForEachEnabled(const World& world, Visit&& visit) {
    SlotList<Renderable>& enabled = Enabled();
    if (Walking() == 0) enabled.Compact();
    ++Walking();
    for (size_t i = 0; i < enabled.slotCount(); ++i) {
        Renderable* r = enabled.at(i);
        if (r && &r->world() == &world) visit(*r);
    }
    --Walking();
}

}  // namespace gv
