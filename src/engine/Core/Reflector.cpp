/*
 * Holds the parts of field reading that need no template: refusing undeclared keys, checking art
 * names, looking up object paths and converting colours to and from text. Failures throw a
 * LoadError with the file, object path and field.
 */
#include "engine/Core/Reflector.h"

#include <cstdio>

#include "engine/Core/ArtNameCheck.h"
#include "engine/Core/GameObject.h"

namespace gv {

// Compares the JSON keys with m_seen, which Field fills while reading, so calling this before
// Reflect would refuse every key not in alsoAllowed.
void Reflector::RefuseUnknownFields(std::initializer_list<std::string_view> alsoAllowed) const {
    if (m_mode != Mode::Read || !m_in->is_object()) return;
    for (auto it = m_in->begin(); it != m_in->end(); ++it) {
        if (m_seen.count(it.key())) continue;
        bool allowed = false;
        for (std::string_view extra : alsoAllowed) allowed = allowed || extra == it.key();
        if (!allowed) throw LoadError(m_context->file, m_context->objectPath, m_prefix + it.key(), "unknown field");
    }
}

void Reflector::ArtField(std::string_view name, std::string& value) {
    Field(name, value);
    // The mode is tested first because m_in is null in the other modes. A default kept because the
    // key is absent is not examined.
    if (m_mode != Mode::Read || m_in->find(std::string(name)) == m_in->end()) return;
    ArtNameCheck::Examine(m_context->file, m_context->objectPath, m_prefix + std::string(name), value);
}

GameObject* ResolveObjectPath(const FieldReader& r, const std::string& path) {
    if (!r.context().findObject) r.Fail("object references are not available here");
    GameObject* object = r.context().findObject(path);
    if (!object) r.Fail("no object at path '" + path + "'");
    return object;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, const FieldReader& r) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') r.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        uint32_t value = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            int digit = HexDigit(text[i]);
            if (digit < 0) r.Fail("bad hexadecimal digit in colour");
            // Each digit adds four bits, so the eight digits allowed above fill the 32 bits
            // exactly.
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
        v = Color::FromHex(value, text.size() == 9);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) r.Fail("expected a colour");
    v = {detail::ReadFloatAt(j, 0, r), detail::ReadFloatAt(j, 1, r), detail::ReadFloatAt(j, 2, r),
         j.size() == 4 ? detail::ReadFloatAt(j, 3, r) : 1.0f};
}

nlohmann::json FieldCodec<Color>::Write(Color v) {
    // Clamps to 0..1, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, written as 80.
    auto channel = [](float f) { return static_cast<unsigned>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); };
    // Room for '#', eight digits and the terminator; alpha is written even when opaque.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(v.r), channel(v.g), channel(v.b), channel(v.a));
    return std::string(text);
}

}  // namespace gv
