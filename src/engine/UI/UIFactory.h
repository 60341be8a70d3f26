#pragma once
// Builds interface elements by code with the game's look: screens made at run time (the test
// advertisement, the consent question, tools) and tests. Scenes build the same trees from files.
//
//     GameObject* canvas = UIFactory::Canvas(world, "Overlay", 100);
//     GameObject* panel = UIFactory::Panel(*canvas, "Dialog", UIFactory::Centered({900, 600}));
//     Button* ok = UIFactory::TextButton(*panel, "Ok", "OK", UIFactory::At({0.5f, 1}, {0, -60}, {300, 100}, {0.5f, 1}));

#include <string>
#include <string_view>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"

namespace gv {

class World;
class GameObject;
class RectTransform;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class ScrollView;
class InputField;

class UIFactory {
public:
    // Where an element goes in its parent (the RectTransform's fields).
    struct Place {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 anchoredPosition{};
        Vec2 sizeDelta{100.0f, 100.0f};
    };
    // A fixed size about a point of the parent (0..1 from its top left), the pivot there too unless
    // given.
    static Place At(Vec2 anchor, Vec2 position, Vec2 size);
    static Place At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);
    static Place Centered(Vec2 size) { return At({0.5f, 0.5f}, {}, size); }
    // The whole parent, less a margin on every side.
    static Place Fill(float marginPixels = 0.0f);

    static GameObject* Canvas(World& world, std::string name, int sortingOrder = 0);
    static GameObject* Element(GameObject& parent, std::string name, const Place& place);
    static Image* AddImage(GameObject& parent, std::string name, const Place& place, std::string_view sprite,
                           Color color = Color::White());
    static Image* Panel(GameObject& parent, std::string name, const Place& place);
    static Text* Label(GameObject& parent, std::string name, const Place& place, std::string text,
                       float fontSizePixels = 40.0f, Color color = Color::White());
    static Button* TextButton(GameObject& parent, std::string name, std::string label, const Place& place);
    static Toggle* LabelledToggle(GameObject& parent, std::string name, std::string label, const Place& place);
    static Slider* HorizontalSlider(GameObject& parent, std::string name, const Place& place);
    // A clipped viewport with a content element below it (its children scroll); vertical by default.
    static ScrollView* Scroll(GameObject& parent, std::string name, const Place& place, Vec2 contentSize,
                              bool vertical = true, bool horizontal = false);
    static InputField* TextField(GameObject& parent, std::string name, const Place& place,
                                 std::string placeholder = {});

    // Colours of the game's interface.
    static constexpr Color kTextColor = Color::FromHex(0xE8ECF2);
    static constexpr Color kDimTextColor = Color::FromHex(0x8A94A4);
    static constexpr Color kButtonColor = Color::FromHex(0x3FC8E0);
    static constexpr Color kButtonTextColor = Color::FromHex(0x0B0D11);
};

}  // namespace gv
