#pragma once
// The screen of every interface element that `grimvale widgets` draws: images (sprite, plain,
// sliced, filled), texts in Latin and Cyrillic with their alignments and wrapping, buttons (normal,
// held, not interactable), toggles on and off, a slider, a scrolled list, text fields (being edited,
// and empty with a hint) and the test advertisement.

#include "engine/Math/Vec2.h"

namespace gv {

class World;
class GameObject;
class InputField;
class VirtualInput;

class WidgetSheet {
public:
    explicit WidgetSheet(World& world);
    // Holds a finger on the pressed button from the second frame on, and focuses the edited field.
    void FeedInput(VirtualInput& input, int frame);

private:
    void BuildImages(GameObject& column);
    void BuildTexts(GameObject& column);
    void BuildControls(GameObject& column);
    void BuildList(GameObject& column);
    void BuildAdvertisement(GameObject& column);

    World& m_world;
    Vec2 m_pressedButtonReference{};  // the held button's middle, window reference pixels
    InputField* m_editedField = nullptr;
};

}  // namespace gv
