/*
 * Lists what the interface shows as JSON and finds the control that a given name or label refers
 * to. Both go through ForEachVisibleElement, which walks each canvas in draw order and pairs an
 * object with its control and graphic. Positions are turned from screen pixels into reference
 * units, the space the hit test is asked in. It reads the rectangles, alpha and clipping left by
 * the last layout, so that has to be up to date.
 */
#include "engine/UI/InterfaceReport.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/InputField.h"
#include "engine/UI/PointerDispatcher.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Text.h"
#include "engine/UI/UICanvas.h"
#include "engine/UI/UISystem.h"

namespace gv {

namespace {

// Faded out this far or shrunk below this size, an element is not on screen.
constexpr float kInvisibleAlpha = 0.01f;
constexpr float kInvisibleScreenPixels = 0.5f;

struct Element {
    const RectTransform* rect;
    const GameObject* object;
    const Selectable* control;
    const Graphic* graphic;
};

// The highest ReportRank wins, and the first component on a tie. Disabled components do not count.
const Selectable* ControlOf(const GameObject& object) {
    const Selectable* best = nullptr;
    for (const auto& component : object.components()) {
        if (component->IsDestroying() || !component->enabled()) continue;
        const auto* selectable = dynamic_cast<const Selectable*>(component.get());
        if (selectable && (!best || selectable->ReportRank() > best->ReportRank())) best = selectable;
    }
    return best;
}

const Graphic* GraphicOf(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->IsDestroying() || !component->enabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) return graphic;
    }
    return nullptr;
}

bool IsVisible(const RectTransform& rect) {
    const UIRect& screen = rect.screenRect();
    if (screen.width < kInvisibleScreenPixels || screen.height < kInvisibleScreenPixels) return false;
    if (rect.inherited().alpha < kInvisibleAlpha) return false;
    // A clipped element needs only to overlap the clip rectangle, not to lie wholly inside it.
    return !rect.inherited().clipped || rect.inherited().clipScreenRect.Overlaps(screen);
}

// The words on an element: a label's text, a button's label (the first text below it), a field's
// typed text.
std::string ShownText(const Element& element) {
    // A field is asked first, because a text found on or below it could be its placeholder instead
    // of what was typed.
    if (const auto* field = dynamic_cast<const InputField*>(element.control)) return field->text();
    if (const auto* text = element.object->GetComponent<Text>()) return text->text;
    // Without a control the children are not searched: a panel would otherwise report the first
    // text inside it as its own.
    if (!element.control) return {};
    const Text* label = element.object->GetComponentInChildren<Text>();
    return label ? label->text : std::string();
}

// Each axis is scaled by itself: on a canvas 1920 pixels wide, x 960 becomes half of
// kReferenceWidthPixels. An empty size returns the point unchanged instead of dividing by zero.
Vec2 ToReference(const UICanvas& canvas, Vec2 screen) {
    const Vec2i size = canvas.screenPixels();
    if (size.x <= 0 || size.y <= 0) return screen;
    return {screen.x * UICanvas::kReferenceWidthPixels / static_cast<float>(size.x),
            screen.y * UICanvas::kReferenceHeightPixels / static_cast<float>(size.y)};
}

// Two decimals are plenty and keep the lines short.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// Tries a tap at the centre and asks which listener it would go to. A control whose centre is
// covered by something that leads to another object answers false, even when its edges are free.
bool TapReaches(const UISystem& ui, const Element& element, Vec2 centerReference) {
    if (!element.control || !element.control->IsInteractable()) return false;
    GameObject* hit = PointerDispatcher::HitTest(ui.canvasesTopmostFirst(), centerReference);
    return PointerDispatcher::ListenerTarget(hit) == element.object;
}

template <class Visit>
void ForEachVisibleElement(const UISystem& ui, Visit visit) {
    for (const UICanvas* canvas : ui.canvases()) {
        for (const RectTransform* rect : canvas->elementsInDrawOrder()) {
            if (rect->IsDestroying()) continue;
            const GameObject& object = rect->gameObject();
            if (!object.activeInHierarchy() || !IsVisible(*rect)) continue;
            Element element{rect, &object, ControlOf(object), GraphicOf(object)};
            // Visitors can count on a control or a graphic being set; Describe calls whatever has
            // no control a text or an image.
            if (!element.control && !element.graphic) continue;
            visit(*canvas, element);
        }
    }
}

}  // namespace

nlohmann::json InterfaceReport::Describe(const UISystem& ui) {
    nlohmann::json list = nlohmann::json::array();
    const FocusScope* leading = FocusScope::Leading();
    const GameObject* focused = leading ? leading->focusedObject() : nullptr;
    ForEachVisibleElement(ui, [&](const UICanvas& canvas, const Element& element) {
        const UIRect& screen = element.rect->screenRect();
        const Vec2 min = ToReference(canvas, screen.min());
        const Vec2 max = ToReference(canvas, screen.max());
        nlohmann::json entry;
        entry["name"] = element.object->name();
        const bool isText = !element.control && dynamic_cast<const Text*>(element.graphic);
        entry["kind"] = element.control ? std::string(element.control->ReportKind()) : isText ? "text" : "image";
        entry["text"] = ShownText(element);
        // Corners (10, 20) and (110, 60) give [10, 20, 100, 40], and the tap is tried at (60, 40).
        entry["rect"] = {Rounded(min.x), Rounded(min.y), Rounded(max.x - min.x), Rounded(max.y - min.y)};
        entry["interactable"] = TapReaches(ui, element, (min + max) * 0.5f);
        if (element.control) {
            // These keys are present only when the control reports them, so a reader must test for
            // them.
            if (auto on = element.control->ReportOn()) entry["on"] = *on;
            if (auto value = element.control->ReportValue()) entry["value"] = Rounded(*value);
        }
        if (element.object == focused) entry["focused"] = true;
        list.push_back(std::move(entry));
    });
    return list;
}

// The label must equal the object's name or its shown text exactly. The first match in walking
// order that a tap reaches wins; a covered or disabled one is passed over and the search goes on.
// Answers nothing when no match can be tapped.
std::optional<InterfaceReport::TapTarget> InterfaceReport::FindTapTarget(const UISystem& ui, std::string_view label) {
    std::optional<TapTarget> found;
    ForEachVisibleElement(ui, [&](const UICanvas& canvas, const Element& element) {
        // The walk has no early end, so elements after the first hit are turned away here.
        if (found || !element.control) return;
        if (element.object->name() != label && ShownText(element) != label) return;
        const UIRect& screen = element.rect->screenRect();
        const Vec2 center = (ToReference(canvas, screen.min()) + ToReference(canvas, screen.max())) * 0.5f;
        if (TapReaches(ui, element, center)) found = TapTarget{const_cast<GameObject*>(element.object), center};
    });
    return found;
}

}  // namespace gv
