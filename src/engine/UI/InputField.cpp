/*
 * Edits one line of UTF-8 text around a caret held as a byte index. Typed text and SetText both go
 * through Insert, which filters, adjusts and counts characters; edits end in Changed, which
 * refreshes the view and then tells the listeners. A shared pointer names the one field being
 * edited, so starting an edit here ends the one elsewhere. Update feeds that field from the input
 * and must run after the pointer dispatcher.
 */
#include "engine/UI/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/UI/Text.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/Utf8.h"

namespace gv {

namespace {

bool IsAsciiLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
// Letters beyond ASCII: Latin-1 and Latin Extended, Greek, Cyrillic (the game's other language).
bool IsOtherLetter(uint32_t c) {
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the Latin-1
    // letters.
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF) ||
           (c >= 0x400 && c <= 0x52F);
}

uint32_t ToUpper(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;     // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 80;     // ѐ..џ
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

// The first byte of the character before `index`, or none.
uint32_t CharacterBefore(std::string_view text, size_t index) {
    if (index == 0) return 0;
    size_t start = Utf8::PreviousBoundary(text, index);
    return Utf8::DecodeNext(text, start);
}

}  // namespace

void InputField::Reflect(Reflector& r) {
    r.Field("textComponent", textComponent);
    r.Field("placeholder", placeholder);
    r.Field("characterLimit", characterLimit);
    r.Field("contentType", contentType);
    r.Field("interactable", interactable);
    r.Field("caretColor", caretColor);
    // Read through a copy and SetText, so a loaded text obeys characterLimit and contentType; both
    // have to be read before it.
    if (r.IsReading()) {
        std::string initial = m_text;
        r.Field("text", initial);
        if (initial != m_text) SetText(initial);
    } else {
        r.Field("text", m_text);
    }
}

void InputField::Start() { Show(); }

void InputField::OnDisable() {
    if (isFocused()) DeactivateInputField();
}

// Only clears the shared pointer, which would otherwise dangle; onEndEdit is not called here.
void InputField::OnDestroy() {
    if (s_focused == this) s_focused = nullptr;
}

bool InputField::Accepts(uint32_t c, size_t atByte) const {
    if (c < 0x20 || c == 0x7F || c == Utf8::kReplacement) return false;
    switch (contentType) {
        case InputContentType::Standard: return true;
        case InputContentType::Name:
            // A space is refused at the start and right after another space.
            if (c == ' ') return atByte > 0 && CharacterBefore(m_text, atByte) != ' ';
            return IsAsciiLetter(c) || IsDigit(c) || IsOtherLetter(c) || c == '-' || c == '_';
        case InputContentType::IntegerNumber: return IsDigit(c) || (c == '-' && atByte == 0 && m_text.find('-') == std::string::npos);
        case InputContentType::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c);
    }
    return false;
}

// Typing "anna maria" as a Name gives "Anna Maria": the first letter has nothing before it and the
// m follows a space.
uint32_t InputField::Adjust(uint32_t c, size_t atByte) const {
    if (contentType != InputContentType::Name) return c;
    const uint32_t before = CharacterBefore(m_text, atByte);
    return (atByte == 0 || before == ' ') ? ToUpper(c) : c;
}

// With a limit of 3 and "ab" present, typing "xyz" adds only the x. Refused characters are skipped
// and use up no room. DecodeNext moves i on, so the loop has no step of its own.
void InputField::Insert(std::string_view typed) {
    size_t count = Utf8::CountCodepoints(m_text);
    bool changed = false;
    for (size_t i = 0; i < typed.size();) {
        uint32_t c = Utf8::DecodeNext(typed, i);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(c, m_caret)) continue;
        c = Adjust(c, m_caret);
        std::string encoded;
        Utf8::Append(encoded, c);
        m_text.insert(m_caret, encoded);
        m_caret += encoded.size();
        ++count;
        changed = true;
    }
    if (changed) Changed();
}

// In "яб", four bytes long, a caret at 4 moves to 2 and both bytes of the last letter go.
void InputField::Backspace() {
    if (m_caret == 0) return;
    const size_t start = Utf8::PreviousBoundary(m_text, m_caret);
    m_text.erase(start, m_caret - start);
    m_caret = start;
    Changed();
}

void InputField::DeleteForward() {
    if (m_caret >= m_text.size()) return;
    const size_t end = Utf8::NextBoundary(m_text, m_caret);
    m_text.erase(m_caret, end - m_caret);
    Changed();
}

void InputField::MoveCaret(int characters) {
    for (; characters < 0 && m_caret > 0; ++characters) m_caret = Utf8::PreviousBoundary(m_text, m_caret);
    for (; characters > 0 && m_caret < m_text.size(); --characters) m_caret = Utf8::NextBoundary(m_text, m_caret);
    m_focusTime = Time::UnscaledTime();  // the caret shows at once where it went
    Show();
}

void InputField::SetText(std::string_view text) {
    const std::string before = m_text;
    m_text.clear();
    m_caret = 0;
    // Quietly: only the end result is a change.
    auto listeners = std::move(onValueChanged);
    onValueChanged.clear();
    Insert(text);
    onValueChanged = std::move(listeners);
    // Judged by the filtered result, so setting a text that comes out the same tells nobody.
    if (m_text != before) Changed();
    else Show();
}

void InputField::Changed() {
    m_focusTime = Time::UnscaledTime();
    Show();
    // A copy, so a listener may add or remove listeners while the loop runs.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) {
        if (listener) listener(m_text);
    }
}

void InputField::ActivateInputField() {
    if (!interactable || isFocused()) return;
    // The other field's onEndEdit runs here, before this one holds the focus.
    if (s_focused) s_focused->DeactivateInputField();
    s_focused = this;
    m_caret = m_text.size();
    m_focusTime = Time::UnscaledTime();
    // Brings up the screen keyboard where there is one; desktop windows get text events anyway.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Show();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Cleared before the listeners run, so isFocused is already false for them and a nested call
    // returns at once.
    s_focused = nullptr;
    // Stopped only where a screen keyboard is supported; elsewhere text events stay on.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
    Show();
    const auto listeners = onEndEdit;
    for (const auto& listener : listeners) {
        if (listener) listener(m_text);
    }
}

void InputField::OnPointerDown(const PointerData&) { m_pressFrame = Time::FrameCount(); }

void InputField::OnPointerClick(const PointerData&) { ActivateInputField(); }

void InputField::HandleKeys(VirtualInput& input) {
    for (SDL_Keycode key : input.keysPressed()) {
        switch (key) {
            case SDLK_BACKSPACE: Backspace(); break;
            case SDLK_DELETE: DeleteForward(); break;
            case SDLK_LEFT: MoveCaret(-1); break;
            case SDLK_RIGHT: MoveCaret(1); break;
            // The byte length is never below the number of characters, and MoveCaret stops at the
            // ends, so this reaches the start.
            case SDLK_HOME: MoveCaret(-static_cast<int>(m_text.size())); break;
            case SDLK_END: MoveCaret(static_cast<int>(m_text.size())); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                DeactivateInputField();
                return;
            default: break;
        }
        // A change listener may have ended the edit; the keys left over must not alter the text
        // then.
        if (!isFocused()) return;
    }
}

void InputField::Update() {
    if (isFocused()) {
        // The input the interface itself is fed from.
        UISystem* ui = UISystem::Current();
        VirtualInput& input = ui ? ui->input() : VirtualInput::Shared();
        // A press anywhere else ends the edit (the dispatcher ran before this Update).
        for (const PointerEvent& event : input.pointerEvents()) {
            // m_pressFrame equals this frame when the press landed on this field, which keeps the
            // edit going.
            if (event.phase == PointerPhase::Down && event.button == PointerEvent::kPrimaryButton &&
                m_pressFrame != Time::FrameCount()) {
                DeactivateInputField();
                return;
            }
        }
        // Text goes before keys: letters typed in the same frame as Enter still get in before the
        // edit ends.
        if (!input.typedText().empty()) Insert(input.typedText());
        HandleKeys(input);
    }
    Show();
}

void InputField::Show() {
    Text* text = textComponent.Get();
    if (GameObject* hint = placeholder.Get()) {
        const bool show = m_text.empty();
        // Show runs on each Update, so only differences are written.
        if (hint->activeSelf() != show) hint->SetActive(show);
    }
    if (!text) return;
    if (text->text != m_text) text->text = m_text;
    // 1.3 s after m_focusTime the remainder is 0.3 and the caret shows; after 1.7 s it is 0.7 and
    // the caret is hidden.
    const bool blinkOn =
        std::fmod(Time::UnscaledTime() - m_focusTime, 2.0 * kCaretBlinkSeconds) < static_cast<double>(kCaretBlinkSeconds);
    text->SetCaret(isFocused() && blinkOn ? static_cast<int>(m_caret) : -1, caretColor);
}

}  // namespace gv
