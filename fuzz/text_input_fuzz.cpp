// Typed text reaches a field from the keyboard, a phone's input method or a paste: any bytes must go
// in without fault, and the field must hold whole, valid characters within its limit, with its caret
// on a character boundary. The same bytes shown as a text must lay out without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/Utf8.h"
#include "game/Art/ArtAtlas.h"

namespace {

constexpr int kLimit = 12;

void CheckField(const gv::InputField& field) {
    const std::string& text = field.text();
    if (field.caretByte() > text.size()) __builtin_trap();
    if (gv::Utf8::CountCodepoints(text) > static_cast<size_t>(kLimit)) __builtin_trap();
    bool caretOnBoundary = field.caretByte() == 0;
    for (size_t i = 0; i < text.size();) {
        if (gv::Utf8::DecodeNext(text, i) == gv::Utf8::kReplacement) __builtin_trap();
        if (i == field.caretByte()) caretOnBoundary = true;
    }
    if (!caretOnBoundary) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::Log::SetQuiet(true);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    gv::World world;
    gv::UISystem ui(world);
    gv::GameObject* canvas = gv::UIFactory::Canvas(world, "Canvas");
    for (gv::InputContentType type : {gv::InputContentType::Standard, gv::InputContentType::Name,
                                      gv::InputContentType::IntegerNumber}) {
        gv::InputField* field = gv::UIFactory::TextField(*canvas, "Field", gv::UIFactory::Centered({600, 90}));
        field->contentType = type;
        field->characterLimit = kLimit;
        // The bytes in pieces, with edits between them chosen by the bytes themselves.
        for (size_t start = 0; start < bytes.size(); start += 5) {
            field->Insert(bytes.substr(start, 5));
            switch (static_cast<unsigned char>(bytes[start]) % 5) {
                case 0: field->Backspace(); break;
                case 1: field->DeleteForward(); break;
                case 2: field->MoveCaret(-2); break;
                case 3: field->MoveCaret(1); break;
                default: break;
            }
            CheckField(*field);
        }
    }
    gv::Text* shown = gv::UIFactory::Label(*canvas, "Shown", gv::UIFactory::Centered({300, 400}), std::string(bytes), 30.0f);
    shown->SetCaret(static_cast<int>(size / 2), gv::Color::White());
    gv::DrawList list;
    gv::OverlayContext context{nullptr, &list, {1280, 720}, &gv::ArtAtlas::Shared(), nullptr};
    ui.DrawOverlay(context);
    return 0;
}
