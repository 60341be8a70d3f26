/*
 * Turns the text of an input script into a list of events sorted by frame, then plays that list
 * into a VirtualInput. Parse cuts the text into lines and the lines into fields, and LineParser
 * checks each line and appends one or two events. The first malformed line throws a LineError,
 * which Parse turns into its error message, so a script is either accepted whole or refused. Apply
 * walks the finished list with a cursor that only moves forward, so a parsed script plays once.
 */
#include "engine/Input/InputScript.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Core/ShownText.h"
#include "engine/Input/VirtualInput.h"

namespace gv {

namespace {

// A reason the line is malformed; becomes "line N: reason".
struct LineError {
    std::string reason;
};

// The fields are views into `line` and stay valid only as long as its text. Counting '\r' as a
// blank lets files with Windows line ends parse alike.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A '#' starts a comment only where a field would begin, so "a#b" stays one field.
        if (i >= line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Puts exactly one blank between fields, however many the line had: "Left   Shift" becomes "Left
// Shift".
std::string Joined(const std::vector<std::string_view>& fields, size_t first) {
    std::string text;
    for (size_t i = first; i < fields.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += fields[i];
    }
    return text;
}

// Far beyond any run, and small enough that "FRAME + 1" never overflows.
constexpr int64_t kLastFrame = int64_t{1} << 40;

int64_t ParseFrame(std::string_view field) {
    int64_t frame = 0;
    auto [end, status] = std::from_chars(field.data(), field.data() + field.size(), frame);
    // Comparing `end` with the end of the field refuses trailing characters: "12x" parses as 12
    // but stops early. Numbers too large for the type are caught by `status`.
    if (status != std::errc() || end != field.data() + field.size() || frame < 0 ||
        frame > kLastFrame) {
        throw LineError{"the frame must be a whole number from 0, not '" + ShownText(field) + "'"};
    }
    return frame;
}

float ParseNumber(std::string_view field, std::string_view what) {
    float number = 0.0f;
    auto [end, status] = std::from_chars(field.data(), field.data() + field.size(), number);
    // from_chars accepts "inf" and "nan", so finiteness needs its own test.
    if (status != std::errc() || end != field.data() + field.size() || !std::isfinite(number)) {
        throw LineError{std::string(what) + " must be a number, not '" + ShownText(field) + "'"};
    }
    return number;
}

int ParseFinger(std::string_view field) {
    int finger = 0;
    auto [end, status] = std::from_chars(field.data(), field.data() + field.size(), finger);
    if (status != std::errc() || end != field.data() + field.size() || finger < 0) {
        throw LineError{"the finger id must be a whole number from 0, not '" + ShownText(field) + "'"};
    }
    return finger;
}

// The count is exact, so surplus fields are refused as well as missing ones. A trailing comment
// does not count, as SplitFields has already cut it off.
void ExpectFields(const std::vector<std::string_view>& fields, size_t count, std::string_view usage) {
    if (fields.size() != count) throw LineError{"expected '" + std::string(usage) + "'"};
}

PointerPhase ParsePhase(std::string_view field) {
    if (field == "down") return PointerPhase::Down;
    if (field == "move") return PointerPhase::Move;
    if (field == "up") return PointerPhase::Up;
    throw LineError{"a touch is down, move or up, not '" + ShownText(field) + "'"};
}

// Parses one line at a time and appends its events to the caller's vector. It keeps references to
// the names and the vector, so both must outlive it; the line, raw text and frame are replaced on
// each call.
class LineParser {
public:
    LineParser(const VirtualInput& names, std::vector<InputScriptEvent>& out) : m_names(names), m_out(out) {}

    // `fields` must not be empty, since the frame is read from the first one; InputScript::Parse
    // skips blank lines for this reason. `fields` and `rawLine` must come from the same line.
    void Parse(const std::vector<std::string_view>& fields, std::string_view rawLine, int line) {
        m_line = line;
        m_rawLine = rawLine;
        m_frame = ParseFrame(fields[0]);
        if (fields.size() < 2) throw LineError{"an event kind must follow the frame"};
        std::string_view kind = fields[1];
        if (kind == "axis") return ParseAxis(fields);
        if (kind == "down" || kind == "up" || kind == "press") return ParseButton(fields, kind);
        if (kind == "touch") return ParseTouch(fields);
        if (kind == "click") return ParseClick(fields);
        if (kind == "key") return ParseKey(fields);
        if (kind == "screenshot") return ParseScreenshot(fields);
        // Text and tap work from the raw line, because the fields have lost the exact blanks and
        // everything from a '#' on.
        if (kind == "text") return ParseText();
        if (kind == "ui") return ParseUi(fields);
        if (kind == "tap") return ParseTap();
        throw LineError{"unknown event '" + ShownText(kind) +
                        "' (axis, down, up, press, touch, click, key, screenshot, text, ui or tap)"};
    }

    int64_t frame() const { return m_frame; }

private:
    // The reference points into the vector and may dangle after the next Add, so finish one event
    // before adding another.
    InputScriptEvent& Add(InputScriptEvent::Kind kind, int64_t frame) {
        InputScriptEvent& event = m_out.emplace_back();
        event.kind = kind;
        event.frame = frame;
        event.line = m_line;
        return event;
    }

    void ParseAxis(const std::vector<std::string_view>& fields) {
        ExpectFields(fields, 4, "FRAME axis NAME VALUE");
        // Checking names here makes a misspelt one fail while parsing instead of doing nothing in
        // the middle of a run.
        if (!m_names.HasAxis(fields[2])) throw LineError{"no axis named '" + ShownText(fields[2]) + "'"};
        float value = ParseNumber(fields[3], "the axis value");
        if (value < -1.0f || value > 1.0f) throw LineError{"the axis value must be between -1 and 1"};
        InputScriptEvent& event = Add(InputScriptEvent::Kind::Axis, m_frame);
        event.name = fields[2];
        event.value = value;
    }

    void ParseButton(const std::vector<std::string_view>& fields, std::string_view kind) {
        ExpectFields(fields, 3, "FRAME " + std::string(kind) + " NAME");
        if (!m_names.HasButton(fields[2])) throw LineError{"no button named '" + ShownText(fields[2]) + "'"};
        bool down = kind != "up";
        Add(down ? InputScriptEvent::Kind::ButtonDown : InputScriptEvent::Kind::ButtonUp, m_frame).name = fields[2];
        // "10 press NAME" gives a down at frame 10 and an up at 11. If line "11 press NAME"
        // follows, the stable sort keeps this release ahead of the new down, so the button is let
        // go in between.
        if (kind == "press") Add(InputScriptEvent::Kind::ButtonUp, m_frame + 1).name = fields[2];
    }

    void ParseTouch(const std::vector<std::string_view>& fields) {
        ExpectFields(fields, 6, "FRAME touch down|move|up ID X Y");
        PointerEvent pointer;
        pointer.phase = ParsePhase(fields[2]);
        pointer.fingerId = ParseFinger(fields[3]);
        pointer.positionPixels = {ParseNumber(fields[4], "X"), ParseNumber(fields[5], "Y")};
        Add(InputScriptEvent::Kind::Pointer, m_frame).pointer = pointer;
    }

    void ParseClick(const std::vector<std::string_view>& fields) {
        ExpectFields(fields, 4, "FRAME click X Y");
        PointerEvent pointer;
        pointer.fingerId = PointerEvent::kMouseFinger;
        pointer.positionPixels = {ParseNumber(fields[2], "X"), ParseNumber(fields[3], "Y")};
        pointer.phase = PointerPhase::Down;
        Add(InputScriptEvent::Kind::Pointer, m_frame).pointer = pointer;
        pointer.phase = PointerPhase::Up;
        // The lift repeats the position of the press, one frame later.
        Add(InputScriptEvent::Kind::Pointer, m_frame + 1).pointer = pointer;
    }

    void ParseKey(const std::vector<std::string_view>& fields) {
        if (fields.size() < 4 || (fields[2] != "down" && fields[2] != "up")) {
            throw LineError{"expected 'FRAME key down|up KEYNAME'"};
        }
        // Key names may hold blanks ("Left Shift").
        std::string name = Joined(fields, 3);
        SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        // SDL answers SDLK_UNKNOWN for a name it does not know, so a bad key name is refused
        // before the run.
        if (key == SDLK_UNKNOWN) throw LineError{"no key named '" + ShownText(name) + "'"};
        InputScriptEvent& event = Add(InputScriptEvent::Kind::Key, m_frame);
        event.name = name;
        event.key = key;
        event.keyDown = fields[2] == "down";
    }

    void ParseScreenshot(const std::vector<std::string_view>& fields) {
        if (fields.size() < 3) throw LineError{"expected 'FRAME screenshot FILE'"};
        // File names may hold blanks, but a run of them shrinks to one, and a field starting with
        // '#' ends the name.
        Add(InputScriptEvent::Kind::Screenshot, m_frame).name = Joined(fields, 2);
    }

    // The line after its frame and kind, as written: typed text and labels keep their blanks and any '#'.
    std::string_view RestOfLine() const {
        size_t i = 0;
        auto skipBlanks = [&] {
            while (i < m_rawLine.size() && (m_rawLine[i] == ' ' || m_rawLine[i] == '\t')) ++i;
        };
        auto skipField = [&] {
            while (i < m_rawLine.size() && m_rawLine[i] != ' ' && m_rawLine[i] != '\t') ++i;
        };
        skipBlanks();
        skipField();  // the frame
        skipBlanks();
        skipField();  // the kind
        // Only one blank is dropped, so further ones belong to the text: "5 text  hi" yields " hi"
        // with its leading blank.
        if (i < m_rawLine.size()) ++i;  // the one blank before the text
        std::string_view rest = m_rawLine.substr(std::min(i, m_rawLine.size()));
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
        return rest;
    }

    void ParseText() {
        std::string_view text = RestOfLine();
        // Blanks alone count as text here, unlike in ParseTap, which trims its label before
        // testing it.
        if (text.empty()) throw LineError{"expected 'FRAME text STRING'"};
        Add(InputScriptEvent::Kind::Text, m_frame).name = std::string(text);
    }

    void ParseUi(const std::vector<std::string_view>& fields) {
        ExpectFields(fields, 2, "FRAME ui");
        Add(InputScriptEvent::Kind::Ui, m_frame);
    }

    void ParseTap() {
        std::string_view rest = RestOfLine();
        // A label is matched whole; blanks around it are no part of what the player reads.
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
        if (rest.empty()) throw LineError{"expected 'FRAME tap LABEL'"};
        Add(InputScriptEvent::Kind::Tap, m_frame).name = std::string(rest);
    }

    const VirtualInput& m_names;
    std::vector<InputScriptEvent>& m_out;
    std::string_view m_rawLine;
    int m_line = 0;
    int64_t m_frame = 0;
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const VirtualInput& names, std::string& error) {
    // Editors may start a UTF-8 file with a byte-order mark; it is not part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first field and make its frame number
    // unreadable.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    InputScript script;
    LineParser parser(names, script.m_events);
    int64_t lastFrame = 0;
    int lineNumber = 0;
    size_t start = 0;
    // `<=` together with `end + 1` ends the loop after the last line, with or without a newline:
    // for "a\nb" (size 3) `start` goes 0, 2, 4. A final newline merely adds an empty line, which
    // is skipped, and an empty text gives a valid script without events.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::vector<std::string_view> fields = SplitFields(line);
        // Blank and comment lines are skipped after the count went up, so error messages match the
        // numbers an editor shows.
        if (fields.empty()) continue;
        try {
            parser.Parse(fields, line, lineNumber);
            // Compares the frames as written, not those of added releases: after "5 press NAME"
            // another line for frame 5 is still in order, although the release sits at 6.
            if (parser.frame() < lastFrame) {
                throw LineError{"frame " + std::to_string(parser.frame()) + " comes after frame " +
                                std::to_string(lastFrame) + "; frames must not decrease"};
            }
            lastFrame = parser.frame();
        } catch (const LineError& e) {
            error = "line " + std::to_string(lineNumber) + ": " + e.reason;
            // Events of earlier lines are discarded along with the local script.
            return std::nullopt;
        }
    }
    // A press's release and a click's lift land one frame later, ahead of that frame's own lines.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::Apply(int64_t frame, VirtualInput& input, std::vector<std::string>& screenshots,
                        std::vector<const InputScriptEvent*>* interfaceRequests) {
    // Everything up to and including `frame` is due: a jump from frame 4 to 7 applies the events
    // of 5, 6 and 7 in order. Calling again with the same or a smaller frame applies nothing,
    // since the cursor has moved past them.
    for (; m_next < m_events.size() && m_events[m_next].frame <= frame; ++m_next) {
        const InputScriptEvent& event = m_events[m_next];
        switch (event.kind) {
            // Script input goes in under its own source, separate from the one DeviceInput uses
            // for controllers.
            case InputScriptEvent::Kind::Axis: input.SetAxis(InputSource::Script, event.name, event.value); break;
            case InputScriptEvent::Kind::ButtonDown: input.SetButton(InputSource::Script, event.name, true); break;
            case InputScriptEvent::Kind::ButtonUp: input.SetButton(InputSource::Script, event.name, false); break;
            case InputScriptEvent::Kind::Pointer: input.AddPointerEvent(event.pointer); break;
            case InputScriptEvent::Kind::Key: input.OnKey(event.key, event.keyDown); break;
            case InputScriptEvent::Kind::Screenshot: screenshots.push_back(event.name); break;
            case InputScriptEvent::Kind::Text: input.AddTypedText(event.name); break;
            case InputScriptEvent::Kind::Ui:
            case InputScriptEvent::Kind::Tap:
                // These are pointers to the script's own events, not copies, so they must not be
                // used after the script is gone.
                if (interfaceRequests) interfaceRequests->push_back(&event);
                break;
        }
    }
}

}  // namespace gv
