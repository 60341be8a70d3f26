#pragma once
// The root of an interface: scales the 1920x1080 reference design to the real screen and lays out
// every RectTransform below it. Children keep the order of the hierarchy: later siblings are drawn
// on top and are hit first by pointers. (Named UICanvas: Canvas is the texture atlas' painting surface.)
//
// Enabled canvases on active objects join a list when they are enabled and leave it when they are
// disabled, so the interface finds them each frame without walking every object of the world.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec2i.h"
#include "engine/UI/RectTransform.h"

namespace gv {

enum class CanvasScaleMode {
    MatchWidth,    // the reference width fills the screen; the height follows the aspect
    MatchHeight,   // the reference height fills the screen; the width follows the aspect
    ShrinkToFit,   // the whole reference fits inside the screen; the spare side grows
};

}  // namespace gv

GV_ENUM_NAMES(gv::CanvasScaleMode, "MatchWidth", "MatchHeight", "ShrinkToFit");

namespace gv {

class UICanvas : public Component {
    GV_COMPONENT(UICanvas)
public:
    static constexpr float kReferenceWidthPixels = 1920.0f;
    static constexpr float kReferenceHeightPixels = 1080.0f;

    CanvasScaleMode scaleMode = CanvasScaleMode::ShrinkToFit;
    // Canvases are drawn from the lowest order up; pointers try the highest first.
    int sortingOrder = 0;

    // Leaves the list even when it goes without being disabled first.
    ~UICanvas() override;
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled canvases of this world, in the order they were enabled.
    template <class Visit>
    static void ForEachEnabled(const World& world, Visit&& visit);

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(Vec2i screenPixels) const;

    // Lays out every active RectTransform below the canvas for this screen; afterwards the elements
    // are listed in drawing order (back to front).
    void Layout(Vec2i screenPixels);

    float scaleFactor() const { return m_scaleFactor; }
    Vec2i screenPixels() const { return m_screenPixels; }
    // The canvas rectangle itself, in canvas units (the reference grown along the spare side).
    const UIRect& rootRect() const { return m_rootRect; }
    const std::vector<RectTransform*>& elementsInDrawOrder() const { return m_drawOrder; }

    // A pointer position in the window's reference pixels to screen pixels of this layout.
    Vec2 ReferenceToScreen(Vec2 referencePixels) const;

private:
    // Maps a parent's own (unscaled) layout space onto the canvas: canvas = offset + scale * local.
    struct Frame {
        UIRect local;
        Vec2 offset{};
        Vec2 scale{1.0f, 1.0f};
        RectTransform::Inherited inherited;
    };
    void LayoutChildren(Transform& parent, const Frame& frame);
    static std::vector<UICanvas*>& Enabled();

    float m_scaleFactor = 1.0f;
    Vec2i m_screenPixels{1920, 1080};
    UIRect m_rootRect{0, 0, kReferenceWidthPixels, kReferenceHeightPixels};
    std::vector<RectTransform*> m_drawOrder;
};

template <class Visit>
void UICanvas::ForEachEnabled(const World& world, Visit&& visit) {
    for (UICanvas* canvas : Enabled()) {
        if (&canvas->world() == &world) visit(*canvas);
    }
}

}  // namespace gv
