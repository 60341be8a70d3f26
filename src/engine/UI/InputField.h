#pragma once
// A one-line text box the player types into: a tap focuses it (on phones the screen keyboard comes
// up), typed text goes in at the blinking caret, Backspace and Delete remove whole characters (a
// Cyrillic letter is two bytes, never half of one), the arrows, Home and End move the caret, Enter
// or a tap elsewhere ends the edit. A content type limits what may be typed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Color.h"
#include "engine/UI/PointerListener.h"
#include "engine/UI/Selectable.h"

namespace gv {

enum class InputContentType {
    Standard,      // anything printable
    Name,          // letters of any script, digits, spaces, '-' and '_'; each word starts upper case
    IntegerNumber, // digits, a minus sign first
    Alphanumeric,  // Latin letters and digits
};

}  // namespace gv

GV_ENUM_NAMES(gv::InputContentType, "Standard", "Name", "IntegerNumber", "Alphanumeric");

namespace gv {

class Text;
class VirtualInput;

class InputField : public Component, public PointerListener, public Selectable {
    GV_COMPONENT(InputField)
public:
    // Half a blink: the caret is shown, then hidden, this long each.
    static constexpr float kCaretBlinkSeconds = 0.5f;

    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<GameObject> placeholder;
    // Characters (not bytes) at most; 0: no limit.
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    bool interactable = true;
    Color caretColor = Color::White();
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    // When the edit ends (Enter, a tap elsewhere, focus taken away).
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerData&) override;
    void OnPointerClick(const PointerData&) override;

    const std::string& text() const { return m_text; }
    // Filtered and cut to the limit like typed text; the caret goes to the end.
    void SetText(std::string_view text);
    // The caret as a byte index into text(), always at a character boundary.
    size_t caretByte() const { return m_caret; }
    bool isFocused() const { return s_focused == this; }
    void ActivateInputField();
    void DeactivateInputField();

    bool IsInteractable() const override { return interactable; }
    // Chosen with the keys: the edit starts, as with a tap.
    void Submit() override {
        if (interactable) ActivateInputField();
    }
    std::string_view ReportKind() const override { return "input"; }
    int ReportRank() const override { return 1; }
    static InputField* Focused() { return s_focused; }

    // Editing, as typing does it (tests and on-screen keyboards call them too).
    void Insert(std::string_view typed);
    void Backspace();
    void DeleteForward();
    void MoveCaret(int characters);

private:
    bool Accepts(uint32_t codepoint, size_t atByte) const;
    uint32_t Adjust(uint32_t codepoint, size_t atByte) const;
    void HandleKeys(VirtualInput& input);
    void Changed();
    void Show();

    static inline InputField* s_focused = nullptr;
    std::string m_text;
    size_t m_caret = 0;
    double m_focusTime = 0.0;
    int64_t m_pressFrame = -1;  // the frame a pointer went down on this field
};

}  // namespace gv
