#include "engine/UI/UISystem.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Render/GlyphAtlas.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextureAtlas.h"
#include "engine/UI/FocusNavigator.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UICanvas.h"

namespace gv {

namespace {
// Live systems, the newest last: a tool's or test's interface made beside the game's and gone again
// leaves the game's the current one.
std::vector<UISystem*>& LiveSystems() {
    static std::vector<UISystem*> live;
    return live;
}

// The focus frame: a soft ring sliced around the control.
constexpr const char* kFocusSprite = "ui/focus";
constexpr float kFocusSpriteBorderPixels = 16.0f;

// The nearest open screen an object belongs to.
const FocusScope* ScopeOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (const auto* scope = t->gameObject().GetComponent<FocusScope>(); scope && scope->enabled()) return scope;
    }
    return nullptr;
}

}  // namespace

UISystem::UISystem(World& world, VirtualInput* input)
    : ScreenOverlay(world), m_world(world), m_input(input ? input : &VirtualInput::Shared()) {
    m_world.AddSystem(this);
    LiveSystems().push_back(this);
}

UISystem::~UISystem() {
    HoldTheGame(false);
    m_world.RemoveSystem(this);
    auto& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

UISystem* UISystem::Current() { return LiveSystems().empty() ? nullptr : LiveSystems().back(); }

Vec2i UISystem::ScreenPixels() const {
    const Renderer* renderer = Renderer::Active();
    if (renderer && renderer->attached()) {
        const Vec2i size = renderer->outputSize();
        if (size.x > 0 && size.y > 0) return size;
    }
    return kDefaultScreenPixels;
}

void UISystem::CollectCanvases() {
    // The canvases keep their own list (they join it when enabled); a canvas inside another is one
    // of its own over the whole screen (its parent skips it).
    m_canvases.clear();
    UICanvas::ForEachEnabled(m_world, [this](UICanvas& canvas) { m_canvases.push_back(&canvas); });
    // Insertion sort: stable, in place (std::stable_sort takes a buffer from the heap), and there are
    // only a handful of canvases. Of two canvases of the same order, the one enabled later is on top.
    for (size_t i = 1; i < m_canvases.size(); ++i) {
        UICanvas* canvas = m_canvases[i];
        size_t j = i;
        for (; j > 0 && m_canvases[j - 1]->sortingOrder > canvas->sortingOrder; --j) m_canvases[j] = m_canvases[j - 1];
        m_canvases[j] = canvas;
    }
}

void UISystem::LayoutCanvases(Vec2i screenPixels) {
    CollectCanvases();
    for (UICanvas* canvas : m_canvases) canvas->Layout(screenPixels);
    m_topmostFirst.assign(m_canvases.rbegin(), m_canvases.rend());
}

void UISystem::OnStage(FrameStage stage) {
    if (stage != FrameStage::Input) return;
    LayoutCanvases(ScreenPixels());
    s_handlingInput = true;
    m_dispatcher.Dispatch(m_topmostFirst, m_input->pointerEvents());
    FollowPointers();
    Navigate();
    s_handlingInput = false;
    const bool blocked = FocusScope::AnyBlocksGameInput();
    m_input->SetGameInputBlocked(blocked);
    HoldTheGame(blocked);
}

void UISystem::HoldTheGame(bool hold) {
    if (hold == m_holdingPause) return;
    m_holdingPause = hold;
    if (hold) {
        Time::HoldPause();
    } else {
        Time::ReleasePause();
    }
}

void UISystem::FollowPointers() {
    FocusScope* leading = FocusScope::Leading();
    if (!leading) return;
    for (const PointerEvent& event : m_input->pointerEvents()) {
        if (event.phase == PointerPhase::Up) continue;
        GameObject* target = PointerDispatcher::ListenerTarget(PointerDispatcher::HitTest(m_topmostFirst, event.positionPixels));
        if (!target || ScopeOf(*target) != leading) continue;
        auto* control = target->GetComponent<Selectable>();
        if (control && control->IsInteractable()) leading->Focus(target);
    }
}

void UISystem::Navigate() {
    FocusScope* leading = FocusScope::Leading();
    if (!leading) return;
    leading->EnsureFocus();
    for (NavigationCommand command : m_input->navigationCommands()) {
        // While a field is being typed into, the keys belong to it; going back ends the edit.
        if (InputField* field = InputField::Focused()) {
            if (command == NavigationCommand::Cancel) field->DeactivateInputField();
            continue;
        }
        FocusNavigator::Apply(*leading, command);
    }
}

void UISystem::DrawOverlay(OverlayContext& context) {
    GlyphAtlas& glyphs = GlyphAtlas::Shared();
    glyphs.BeginFrame();
    // Changes made during the frame (texts, shown panels, moved elements) are drawn this frame.
    LayoutCanvases(context.screenPixels);
    UIDrawContext::Resources resources;
    resources.renderer = context.renderer;
    resources.atlas = context.atlas;
    resources.atlasTexture = context.atlasTexture;
    resources.glyphs = &glyphs;
    m_itemsLastFrame = 0;
    int layer = 0;
    for (UICanvas* canvas : m_canvases) DrawCanvas(*canvas, layer++, resources, *context.drawList);
    DrawFocusFrame(layer, resources, *context.drawList);
    // New letters of this frame reach the texture before the draw list is submitted.
    if (context.renderer) glyphs.Texture(context.renderer);
}

void UISystem::DrawFocusFrame(int layer, const UIDrawContext::Resources& resources, DrawList& list) {
    const FocusScope* leading = FocusScope::Leading();
    const GameObject* control = leading ? leading->focusedObject() : nullptr;
    if (!control || !control->activeInHierarchy() || !resources.atlas) return;
    const auto* rect = control->GetComponent<RectTransform>();
    const UICanvas* canvas = leading->canvas();
    const int region = resources.atlas->Find(kFocusSprite);
    if (!rect || !canvas || region < 0 || rect->screenRect().width <= 0.0f) return;
    const float scale = canvas->scaleFactor();
    const float margin = kFocusMarginPixels * scale;
    UIRect frame = rect->screenRect();
    frame = {frame.x - margin, frame.y - margin, frame.width + 2 * margin, frame.height + 2 * margin};
    m_draw.BeginCanvas(list, std::min(layer, 255), scale, resources);
    m_draw.BeginItem(resources.atlasTexture);
    Color tint = kFocusColor;
    tint.a *= rect->inherited().alpha;
    Image::AddNineSlice(m_draw, region, frame, kFocusSpriteBorderPixels, kFocusBorderPixels * scale, tint);
    m_draw.EndItem();
    m_itemsLastFrame += m_draw.itemCount();
}

void UISystem::DrawCanvas(UICanvas& canvas, int layer, const UIDrawContext::Resources& base, DrawList& list) {
    UIDrawContext::Resources resources = base;
    // The texture object is made before drawing so that items can name it; its pixels are brought up
    // to date after every canvas has added its letters.
    resources.glyphTexture = base.renderer ? base.glyphs->Texture(base.renderer) : nullptr;
    m_draw.BeginCanvas(list, std::min(layer, 255), canvas.scaleFactor(), resources);
    for (RectTransform* rect : canvas.elementsInDrawOrder()) {
        if (rect->IsDestroying()) continue;
        GameObject& object = rect->gameObject();
        if (!object.activeInHierarchy()) continue;
        m_graphics.clear();
        object.GetComponents<Graphic>(m_graphics);
        if (m_graphics.empty()) continue;
        m_draw.BeginElement(*rect);
        for (Graphic* graphic : m_graphics) {
            if (graphic->enabled() && !graphic->IsDestroying()) graphic->DrawUI(m_draw, *rect);
        }
    }
    m_itemsLastFrame += m_draw.itemCount();
}

}  // namespace gv
