#pragma once
// The interface's per-frame work. In FrameStage::Input it lays every canvas of the world out for the
// screen and hands the frame's pointer events (from gv::VirtualInput) to the elements under them;
// as a screen overlay it draws the canvases over the finished world picture, lowest sorting order
// first, batched by texture.
//
// Made once beside the World (after the renderer's screen is known, the size is read each frame),
// destroyed before it. A steady interface allocates nothing per frame.

#include <vector>

#include "engine/Core/World.h"
#include "engine/Math/Vec2i.h"
#include "engine/Render/ScreenOverlay.h"
#include "engine/UI/PointerDispatcher.h"
#include "engine/UI/UIDrawContext.h"

namespace gv {

class UICanvas;
class VirtualInput;
class Graphic;

class UISystem final : public EngineSystem, public ScreenOverlay {
public:
    // The screen size used when no renderer is drawing (tests, headless runs without a picture).
    static constexpr Vec2i kDefaultScreenPixels{1920, 1080};

    // Reads the shared VirtualInput unless another is given.
    explicit UISystem(World& world, VirtualInput* input = nullptr);
    ~UISystem() override;

    // The system of the running world (the newest one still there), if any.
    static UISystem* Current();

    void OnStage(FrameStage stage) override;
    void DrawOverlay(OverlayContext& context) override;

    // Lays out every canvas for this screen (done each frame; tests and tools may call it).
    void LayoutCanvases(Vec2i screenPixels);
    // Canvases of the world in drawing order (lowest sorting order first), as of the last layout.
    const std::vector<UICanvas*>& canvases() const { return m_canvases; }
    PointerDispatcher& dispatcher() { return m_dispatcher; }
    VirtualInput& input() { return *m_input; }
    // Whether a finger is on an interface element: gameplay ignores such touches.
    bool IsPointerOverInterface(int fingerId) const { return m_dispatcher.IsOverInterface(fingerId); }
    // Items drawn in the last frame (one per image or text, roughly).
    int itemsLastFrame() const { return m_itemsLastFrame; }

private:
    Vec2i ScreenPixels() const;
    void CollectCanvases();
    void DrawCanvas(UICanvas& canvas, int layer, const UIDrawContext::Resources& resources, DrawList& list);

    World& m_world;
    VirtualInput* m_input;
    PointerDispatcher m_dispatcher;
    UIDrawContext m_draw;
    std::vector<UICanvas*> m_canvases;
    std::vector<UICanvas*> m_topmostFirst;
    std::vector<Graphic*> m_graphics;
    int m_itemsLastFrame = 0;
};

}  // namespace gv
