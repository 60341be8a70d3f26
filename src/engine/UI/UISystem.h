#pragma once
// The interface's per-frame work. In FrameStage::Input it lays every canvas of the world out for the
// screen and hands the frame's pointer events (from gv::VirtualInput) to the elements under them,
// then the keys' and controller's navigation commands to the leading open screen (FocusScope), and
// while a screen that asks something is open (one that blocks the game's input) it keeps the game
// from its input and holds game time still, so the level behind waits; as a screen overlay it
// draws the canvases over the finished world picture, lowest sorting order first, batched by
// texture, and the focus frame around the focused control on top.
//
// Made once beside the World (after the renderer's screen is known, the size is read each frame),
// destroyed before it. A steady interface allocates nothing per frame.

#include <vector>

#include "engine/Core/World.h"
#include "engine/Math/Color.h"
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
    // The same, topmost first: the order pointers try them in.
    const std::vector<UICanvas*>& canvasesTopmostFirst() const { return m_topmostFirst; }
    PointerDispatcher& dispatcher() { return m_dispatcher; }
    VirtualInput& input() { return *m_input; }
    const VirtualInput& input() const { return *m_input; }
    // Whether a finger is on an interface element: gameplay ignores such touches.
    bool IsPointerOverInterface(int fingerId) const { return m_dispatcher.IsOverInterface(fingerId); }
    // Items drawn in the last frame (one per image or text, roughly).
    int itemsLastFrame() const { return m_itemsLastFrame; }
    // True while the frame's pointer events and navigation commands are being handed out: a click's
    // listeners run then, and what they open or close waits for a safe point after the frame.
    static bool IsHandlingInput() { return s_handlingInput; }
    // The focus frame's colour and how far it stands out from the control (reference pixels).
    static constexpr Color kFocusColor = Color::FromHex(0xFFC46B);
    static constexpr float kFocusMarginPixels = 8.0f;
    static constexpr float kFocusBorderPixels = 16.0f;

private:
    Vec2i ScreenPixels() const;
    void CollectCanvases();
    void DrawCanvas(UICanvas& canvas, int layer, const UIDrawContext::Resources& resources, DrawList& list);
    void DrawFocusFrame(int layer, const UIDrawContext::Resources& resources, DrawList& list);
    // The focus follows the mouse and the fingers over the leading screen's controls.
    void FollowPointers();
    void Navigate();
    void HoldTheGame(bool hold);

    World& m_world;
    VirtualInput* m_input;
    PointerDispatcher m_dispatcher;
    UIDrawContext m_draw;
    std::vector<UICanvas*> m_canvases;
    std::vector<UICanvas*> m_topmostFirst;
    std::vector<Graphic*> m_graphics;
    int m_itemsLastFrame = 0;
    bool m_holdingPause = false;
    static inline bool s_handlingInput = false;
};

}  // namespace gv
