/*
 * Turns UTF-8 bytes into code points and back. DecodeNext alone judges what counts as a character;
 * the boundary and counting methods call it, so cursor steps, counts and decoded text agree on
 * malformed input too. Append is the reverse path. DecodeNext reads text[index] at once, so its
 * caller must pass an index below the size.
 */
#include "engine/UI/Utf8.h"

namespace gv {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

uint32_t Utf8::DecodeNext(std::string_view text, size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    int length = 0;
    uint32_t codepoint = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    // The lead byte's high bits give the length and its low bits start the value: C3 A9 gives 3,
    // then 3 << 6 | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07;
    } else {
        ++index;
        return kReplacement;
    }
    if (index + static_cast<size_t>(length) > text.size()) {
        ++index;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[index + static_cast<size_t>(i)]);
        if (!IsContinuation(byte)) {
            // Moving one byte, not the whole length, keeps what follows: C3 41 reads as a
            // replacement and then 'A'.
            ++index;
            return kReplacement;
        }
        codepoint = (codepoint << 6) | (byte & 0x3F);
    }
    // Over-long forms, UTF-16 halves and values past the last code point are not characters.
    static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 would give 0 from two bytes, below the two-byte minimum of 0x80, so it is refused.
    if (codepoint < kSmallest[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        ++index;
        return kReplacement;
    }
    index += static_cast<size_t>(length);
    return codepoint;
}

size_t Utf8::PreviousBoundary(std::string_view text, size_t index) {
    if (index == 0) return 0;
    if (index > text.size()) index = text.size();
    size_t i = index - 1;
    // At most three continuation bytes belong to one character.
    for (int steps = 0; steps < 3 && i > 0 && IsContinuation(static_cast<unsigned char>(text[i])); ++steps) --i;
    // A stray continuation byte is a character of its own.
    size_t check = i;
    DecodeNext(text, check);
    // The candidate counts if decoding it ends exactly at index. For 'A' followed by a stray 80
    // and index 2, decoding 'A' ends at 1, so the answer is 1.
    return check == index ? i : index - 1;
}

size_t Utf8::NextBoundary(std::string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    DecodeNext(text, index);
    return index;
}

size_t Utf8::CountCodepoints(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) DecodeNext(text, i);
    return count;
}

void Utf8::Append(std::string& out, uint32_t codepoint) {
    // Swapping bad values first keeps the output valid UTF-8.
    if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) codepoint = kReplacement;
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        out += static_cast<char>(0xC0 | (codepoint >> 6));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codepoint >> 12));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codepoint >> 18));
        out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

}  // namespace gv
