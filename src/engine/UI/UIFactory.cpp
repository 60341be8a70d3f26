/*
 * Builds widgets as small trees of GameObjects. Canvas makes a root; the other builders go through
 * Element, which turns a Place into a RectTransform under an existing parent, so a tree grows from
 * the outside in. The components that draw or react are then added, and the inner parts are handed
 * to the controlling component by pointer. Buttons, toggles, sliders and text fields size their
 * letters and parts from place.sizeDelta.y, so they need a Place of fixed height: with anchors
 * stretched vertically that value is a difference from the parent, not a height.
 */
#include "engine/UI/UIFactory.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UICanvas.h"
#include "engine/UI/WidgetSlices.h"

namespace gv {

namespace {
// Labels take this share of their button's height.
constexpr float kButtonLabelShare = 0.42f;
// Inner margin of text fields, reference pixels.
constexpr float kFieldMarginPixels = 22.0f;
}  // namespace

// Using the anchor as the pivot keeps an element inside its parent at the edges: anchor {1, 1}
// with no offset puts its bottom right corner on the parent's.
UIFactory::Place UIFactory::At(Vec2 anchor, Vec2 position, Vec2 size) { return At(anchor, position, size, anchor); }

// Both anchors are the same point, so sizeDelta is the element's size itself. The values follow
// the order of Place's fields.
UIFactory::Place UIFactory::At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    return {anchor, anchor, pivot, position, size};
}

// Anchors on opposite corners make sizeDelta relative to the parent: a margin of 8 gives -16 on
// both axes, so a 300 x 100 parent holds a centred 284 x 84 element.
UIFactory::Place UIFactory::Fill(float marginPixels) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2.0f * marginPixels, -2.0f * marginPixels}};
}

GameObject* UIFactory::Canvas(World& world, std::string name, int sortingOrder) {
    GameObject* object = world.CreateObject(std::move(name));
    object->AddComponent<UICanvas>()->sortingOrder = sortingOrder;
    return object;
}

// The object is created in the parent's world, so a tree never spans two worlds.
GameObject* UIFactory::Element(GameObject& parent, std::string name, const Place& place) {
    GameObject* object = parent.world().CreateObject(std::move(name));
    object->transform().SetParent(&parent.transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.anchoredPosition;
    rect->sizeDelta = place.sizeDelta;
    return object;
}

// The sprite name is copied, so the view passed in need not outlive the call.
Image* UIFactory::AddImage(GameObject& parent, std::string name, const Place& place, std::string_view sprite, Color color) {
    auto* image = Element(parent, std::move(name), place)->AddComponent<Image>();
    image->sprite = std::string(sprite);
    image->color = color;
    return image;
}

Image* UIFactory::Panel(GameObject& parent, std::string name, const Place& place) {
    Image* panel = AddImage(parent, std::move(name), place, "ui/panel");
    panel->type = ImageType::Sliced;
    panel->borderPixels = WidgetSlices::kPanelBorderPixels;
    return panel;
}

Text* UIFactory::Label(GameObject& parent, std::string name, const Place& place, std::string text, float fontSizePixels,
                       Color color) {
    auto* label = Element(parent, std::move(name), place)->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSizePixels = fontSizePixels;
    label->color = color;
    return label;
}

// The image goes on before the Button, which tints it on being added. The letters scale with the
// height: a button 100 high gets a font size of 42.
Button* UIFactory::TextButton(GameObject& parent, std::string name, std::string label, const Place& place) {
    Image* background = AddImage(parent, std::move(name), place, "ui/button", kButtonColor);
    background->type = ImageType::Sliced;
    background->borderPixels = WidgetSlices::kButtonBorderPixels;
    GameObject& object = background->gameObject();
    auto* button = object.AddComponent<Button>();
    button->normalColor = kButtonColor;
    button->highlightedColor = Color::Lerp(kButtonColor, Color::White(), 0.25f);
    button->pressedColor = Color::Lerp(kButtonColor, Color::Black(), 0.35f);
    button->disabledColor = Color::Lerp(kButtonColor, Color::FromHex(0x3B4250), 0.7f);
    background->color = button->normalColor;  // the button tinted its graphic when it was added
    Label(object, "Label", Fill(8.0f), std::move(label), place.sizeDelta.y * kButtonLabelShare, kButtonTextColor);
    return button;
}

Toggle* UIFactory::LabelledToggle(GameObject& parent, std::string name, std::string label, const Place& place) {
    GameObject* object = Element(parent, std::move(name), place);
    // The whole row takes the tap, not only the box.
    object->AddComponent<Image>()->color = Color::Clear();
    auto* toggle = object->AddComponent<Toggle>();
    // The box is a square as high as the row. For a row 60 high the box is 60, the checkmark's
    // margin 7.2 and the font size 36.
    const float box = place.sizeDelta.y;
    Image* frame = AddImage(*object, "Box", At({0, 0.5f}, {}, {box, box}, {0, 0.5f}), "ui/box");
    frame->type = ImageType::Sliced;
    frame->borderPixels = WidgetSlices::kBoxBorderPixels;
    // The box and the checkmark stay out of hit tests, which leaves the tap to the row's own clear
    // image.
    frame->raycastTarget = false;
    Image* check = AddImage(frame->gameObject(), "Checkmark", Fill(box * 0.12f), "ui/check");
    check->raycastTarget = false;
    toggle->graphic = &check->gameObject();
    // The checkmark starts inactive, so a new toggle shows an empty box until the object given to
    // toggle->graphic is activated.
    check->gameObject().SetActive(false);
    // The label starts to the right of the box and is narrowed by the same amount, so its right
    // edge still meets the row's: with a box of 60 it is moved by 84 and is 84 narrower than the
    // row.
    Text* text = Label(*object, "Label", {{0, 0}, {1, 1}, {0, 0.5f}, {box + 24.0f, 0}, {-(box + 24.0f), 0}},
                       std::move(label), box * 0.6f, kTextColor);
    text->alignment = TextAlignment::Left;
    return toggle;
}

Slider* UIFactory::HorizontalSlider(GameObject& parent, std::string name, const Place& place) {
    GameObject* object = Element(parent, std::move(name), place);
    object->AddComponent<Image>()->color = Color::Clear();  // the whole height takes the finger
    auto* slider = object->AddComponent<Slider>();
    // Bar and knob are shares of the height: a slider 50 high has a bar of 15 and a knob of 40.
    const float bar = place.sizeDelta.y * 0.3f;
    Image* track = AddImage(*object, "Track", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, bar}}, "ui/bar",
                            Color::FromHex(0x2A2F39));
    track->type = ImageType::Sliced;
    track->borderPixels = WidgetSlices::kBarBorderPixels;
    track->raycastTarget = false;
    // Starts with no width at the left end; the pivot on its left edge means that widening it
    // extends it to the right.
    Image* fill = AddImage(*object, "Fill", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {0, bar}}, "ui/bar", kButtonColor);
    fill->type = ImageType::Sliced;
    fill->borderPixels = WidgetSlices::kBarBorderPixels;
    fill->raycastTarget = false;
    const float knob = place.sizeDelta.y * 0.8f;
    // The centred pivot puts the middle of the knob, not its edge, on the anchored point, here the
    // left end of the track.
    Image* handle = AddImage(*object, "Handle", At({0, 0.5f}, {}, {knob, knob}, {0.5f, 0.5f}), "ui/knob");
    handle->raycastTarget = false;
    slider->fillRect = fill->gameObject().GetComponent<RectTransform>();
    slider->handleRect = handle->gameObject().GetComponent<RectTransform>();
    return slider;
}

// Nests panel, viewport and content. The mask sits on the viewport, so the panel's own frame is
// not clipped by it. A 900 x 600 panel leaves a viewport of 880 x 580, and content 1400 high
// exceeds that by 820.
ScrollView* UIFactory::Scroll(GameObject& parent, std::string name, const Place& place, Vec2 contentSize, bool vertical,
                              bool horizontal) {
    Image* frame = Panel(parent, std::move(name), place);
    GameObject& object = frame->gameObject();
    auto* scroll = object.AddComponent<ScrollView>();
    scroll->vertical = vertical;
    scroll->horizontal = horizontal;
    GameObject* view = Element(object, "Viewport", Fill(10.0f));
    view->AddComponent<RectMask>();
    // Anchor and pivot at the top left make the content start flush with the viewport's corner,
    // whatever its size.
    GameObject* content = Element(*view, "Content", At({0, 0}, {}, contentSize, {0, 0}));
    scroll->viewport = view->GetComponent<RectTransform>();
    scroll->content = content->GetComponent<RectTransform>();
    return scroll;
}

InputField* UIFactory::TextField(GameObject& parent, std::string name, const Place& place, std::string placeholder) {
    Image* frame = AddImage(parent, std::move(name), place, "ui/field");
    frame->type = ImageType::Sliced;
    frame->borderPixels = WidgetSlices::kFieldBorderPixels;
    GameObject& object = frame->gameObject();
    auto* field = object.AddComponent<InputField>();
    // A field 100 high gets a font size of 50 inside an inner height of 56, after two margins of
    // 22.
    const float size = place.sizeDelta.y * 0.5f;
    Text* hint = Label(object, "Placeholder", Fill(kFieldMarginPixels), std::move(placeholder), size, kDimTextColor);
    hint->alignment = TextAlignment::Left;
    hint->wrap = false;
    // Shares the placeholder's rectangle, size and alignment, so typed text appears where the hint
    // stood.
    Text* text = Label(object, "Text", Fill(kFieldMarginPixels), {}, size, kTextColor);
    text->alignment = TextAlignment::Left;
    text->wrap = false;
    field->textComponent = text;
    field->placeholder = &hint->gameObject();
    field->caretColor = kButtonColor;
    return field;
}

}  // namespace gv
