/*
 * Builds a fixed gallery of interface elements on one canvas, in four columns side by side, and
 * plays the input that shows two of them in use. The constructor makes the camera, the canvas and
 * the title, then hands each column to its own builder, which places children from the column's
 * top-left corner. Two results outlive the building: the middle of the button to be held and the
 * pointer to the field being edited. FeedInput reads both on later frames, so the world and its
 * objects must still exist then.
 */
#include "app/WidgetSheet.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UICanvas.h"
#include "engine/UI/UIFactory.h"
#include "game/Art/InterfaceArt.h"
#include "game/Services/Ads/ScreenAdPresenter.h"

namespace gv {

namespace {
using F = UIFactory;
// Column lefts step by 470 from 40: 40, 510, 980 and 1450. The last one ends at 1890, inside a
// 1920-wide layout.
constexpr float kColumnWidth = 440.0f;
constexpr float kColumnGap = 30.0f;
constexpr float kTop = 170.0f;

// The column is anchored along the canvas's full height, so its negative height is an inset: 170
// units above plus 40 below. The heading sits at -70 within the column, which puts it between the
// screen title and the column's content and leaves y = 0 free for the first element.
GameObject* Column(GameObject& canvas, int index, const char* title) {
    const float x = 40.0f + static_cast<float>(index) * (kColumnWidth + kColumnGap);
    GameObject* column = F::Element(canvas, title, {{0, 0}, {0, 1}, {0, 0}, {x, kTop}, {kColumnWidth, -kTop - 40.0f}});
    Text* heading = F::Label(*column, "Heading", F::At({0, 0}, {0, -70}, {kColumnWidth, 60}, {0, 0}), title, 38.0f,
                             F::kDimTextColor);
    heading->alignment = TextAlignment::Left;
    return column;
}
}  // namespace

WidgetSheet::WidgetSheet(World& world) : m_world(world) {
    auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::FromHex(0x15181E));
    GameObject* canvas = F::Canvas(world, "Widgets");
    Text* title = F::Label(*canvas, "Title", F::At({0, 0}, {40, 20}, {1840, 60}, {0, 0}), "Interface elements", 48.0f);
    title->alignment = TextAlignment::Left;
    BuildImages(*Column(*canvas, 0, "Images and texts"));
    BuildControls(*Column(*canvas, 1, "Controls"));
    BuildList(*Column(*canvas, 2, "List and fields"));
    BuildAdvertisement(*Column(*canvas, 3, "Test advertisement"));
}

void WidgetSheet::BuildImages(GameObject& column) {
    F::AddImage(column, "Sprite", F::At({0, 0}, {0, 0}, {96, 96}, {0, 0}), "pickup/coin");
    F::AddImage(column, "Relic", F::At({0, 0}, {110, 0}, {96, 96}, {0, 0}), "pickup/relic");
    F::AddImage(column, "Plain", F::At({0, 0}, {220, 10}, {76, 76}, {0, 0}), "", Color::FromHex(0xE0483F));
    Image* sliced = F::Panel(column, "Sliced", F::At({0, 0}, {310, 0}, {130, 96}, {0, 0}));
    (void)sliced;
    // The bar is two images over the same rectangle: a dark sliced track, then a green one filled
    // to 0.62, so the track shows through in the remaining 38 percent. Keep both rectangles equal
    // and the track first.
    Image* back = F::AddImage(column, "FillBack", F::At({0, 0}, {0, 116}, {440, 28}, {0, 0}), "ui/bar",
                              Color::FromHex(0x2A2F39));
    back->type = ImageType::Sliced;
    back->borderPixels = InterfaceArt::kBarBorderPixels;
    Image* filled = F::AddImage(column, "Filled", F::At({0, 0}, {0, 116}, {440, 28}, {0, 0}), "ui/bar",
                                Color::FromHex(0x3FD46A));
    filled->type = ImageType::Filled;
    filled->fillAmount = 0.62f;
    BuildTexts(column);
}

void WidgetSheet::BuildTexts(GameObject& column) {
    // Each line's height follows its font size: 32 gives 44.8 units, which fits the spacing of 50
    // to 55 between rows. The text is returned so that a caller can restyle it.
    auto line = [&](const char* name, float y, std::string text, TextAlignment alignment, float size) {
        Text* t = F::Label(column, name, F::At({0, 0}, {0, y}, {440, size * 1.4f}, {0, 0}), std::move(text), size);
        t->alignment = alignment;
        return t;
    };
    line("Latin", 170, "Grimvale: the deep works", TextAlignment::Left, 32);
    line("Cyrillic", 225, "Гримвейл: глубины", TextAlignment::Left, 32);
    line("Centred", 280, "Centred text", TextAlignment::Center, 32);
    Text* right = line("Right", 330, "Right: 1 250 coins", TextAlignment::Right, 32);
    right->color = Color::FromHex(0xFFD23A);
    Image* box = F::AddImage(column, "WrapBox", F::At({0, 0}, {0, 390}, {440, 250}, {0, 0}), "", Color::FromHex(0x232833));
    box->raycastTarget = false;
    // The label is a child of the box, so the box's size sets the width at which the sentences
    // wrap. Resizing the box moves the line breaks.
    Text* wrapped = F::Label(box->gameObject(), "Wrapped", F::Fill(14),
                             "Long lines wrap between words inside their box. Длинные строки переносятся "
                             "по словам внутри рамки.",
                             28.0f, F::kTextColor);
    wrapped->alignment = TextAlignment::Left;
    wrapped->verticalAlignment = TextVerticalAlignment::Top;
}

void WidgetSheet::BuildControls(GameObject& column) {
    F::TextButton(column, "Normal", "Play", F::At({0, 0}, {0, 0}, {440, 110}, {0, 0}));
    // The held button's middle is worked out by hand from the column origin and this rectangle: x
    // = 40 + 440 + 30 + 220 = 730 and y = 170 + 130 + 55 = 355. If the button, its size or its
    // column changes, that sum must change too, or the finger lands elsewhere.
    F::TextButton(column, "Pressed", "Pressed", F::At({0, 0}, {0, 130}, {440, 110}, {0, 0}));
    // The middle of the held button, as a finger on a 1920x1080 window would report it.
    m_pressedButtonReference = {40.0f + kColumnWidth + kColumnGap + 220.0f, kTop + 130.0f + 55.0f};
    Button* disabled = F::TextButton(column, "Disabled", "Locked", F::At({0, 0}, {0, 260}, {440, 110}, {0, 0}));
    disabled->interactable = false;
    Toggle* on = F::LabelledToggle(column, "ToggleOn", "Sound: on", F::At({0, 0}, {0, 400}, {440, 70}, {0, 0}));
    on->SetIsOn(true);
    F::LabelledToggle(column, "ToggleOff", "Blood: off", F::At({0, 0}, {0, 490}, {440, 70}, {0, 0}));
    Slider* slider = F::HorizontalSlider(column, "Slider", F::At({0, 0}, {0, 590}, {440, 70}, {0, 0}));
    // The label below is fixed text and does not follow the slider, so this value and its "65%"
    // have to be changed together.
    slider->SetValue(0.65f);
    F::Label(column, "SliderLabel", F::At({0, 0}, {0, 660}, {440, 50}, {0, 0}), "Music 65%", 30.0f, F::kDimTextColor);
}

void WidgetSheet::BuildList(GameObject& column) {
    constexpr int kItems = 12;
    constexpr float kItemHeight = 90.0f, kItemGap = 12.0f;
    // The content is 12 * (90 + 12) = 1224 units tall against a view of 520, so the list has room
    // to scroll. The last item starts at 10 + 11 * 102 = 1132 and ends at 1222, just inside.
    ScrollView* list = F::Scroll(column, "List", F::At({0, 0}, {0, 0}, {440, 520}, {0, 0}),
                                 {420, kItems * (kItemHeight + kItemGap)});
    GameObject& content = list->content.Get()->gameObject();
    // With the offset of -150 set after the loop, the view covers content from 150 to 670. "Level
    // 2" (112 to 202) is then cut at the top and "Level 7" (622 to 712) at the bottom. Another
    // item height or gap needs an offset that still cuts through an item.
    for (int i = 0; i < kItems; ++i) {
        F::TextButton(content, "Item" + std::to_string(i + 1), "Level " + std::to_string(i + 1),
                      F::At({0, 0}, {10, 10 + static_cast<float>(i) * (kItemHeight + kItemGap)}, {400, kItemHeight}, {0, 0}));
    }
    // Scrolled part way, so the clipped edges show.
    list->content.Get()->anchoredPosition.y = -150.0f;
    InputField* edited = F::TextField(column, "Edited", F::At({0, 0}, {0, 550}, {440, 90}, {0, 0}), "Map name");
    edited->contentType = InputContentType::Name;
    // The sample text has 11 characters, well within the limit, and mixes Cyrillic with Latin so
    // that one field shows both scripts.
    edited->characterLimit = 24;
    edited->SetText("шахта seven");
    m_editedField = edited;
    F::TextField(column, "Empty", F::At({0, 0}, {0, 660}, {440, 90}, {0, 0}), "Map name");
}

void WidgetSheet::BuildAdvertisement(GameObject& column) {
    // The full-screen panel, drawn at a third of its size: the scale path of the layout at work.
    GameObject* holder = F::Element(column, "Holder", F::At({0, 0}, {0, 0}, {1200, 720}, {0, 0}));
    // 440 / 1200 is about 0.367, so a panel laid out 1200 wide fills the column exactly. The
    // 720-high holder shrinks to 264 units, which clears the consent panel at y = 300, and that
    // one's 600 shrinks to 220 and ends at 520.
    constexpr float kShrink = kColumnWidth / 1200.0f;
    holder->transform().SetLocalScale({kShrink, kShrink, 1});
    Ads::ScreenAdPresenter::AdvertisementPanel panel =
        Ads::ScreenAdPresenter::BuildAdvertisementPanel(*holder, Ads::AdvertisementType::Rewarded);
    // The countdown is written once with 3 as a sample value; nothing here updates it afterwards.
    panel.timer->text = Ads::ScreenAdPresenter::RewardCountdownText(3);
    GameObject* consent = F::Element(column, "ConsentHolder", F::At({0, 0}, {0, 300}, {1200, 600}, {0, 0}));
    consent->transform().SetLocalScale({kShrink, kShrink, 1});
    Ads::ScreenAdPresenter::BuildConsentPanel(*consent);
}

// Frame 0 passes without input. From frame 1 on the field is activated on every call, while the
// press is sent once and no release follows, which is what keeps the button held. Call it between
// the input's BeginFrame and Resolve, as the widgets command does, with frames counted from 0.
void WidgetSheet::FeedInput(VirtualInput& input, int frame) {
    if (frame >= 1 && m_editedField) m_editedField->ActivateInputField();
    if (frame == 1) {
        input.AddPointerEvent({.fingerId = 1, .phase = PointerPhase::Down, .positionPixels = m_pressedButtonReference});
    }
}

}  // namespace gv
