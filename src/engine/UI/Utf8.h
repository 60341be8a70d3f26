#pragma once
// Walking UTF-8 text by code points: the interface draws, wraps and edits typed text (Latin,
// Cyrillic, anything the font has) without ever splitting a character.

#include <cstdint>
#include <string>
#include <string_view>

namespace gv {

class Utf8 {
public:
    // Drawn in place of bytes that do not form a character.
    static constexpr uint32_t kReplacement = 0xFFFD;

    // The code point starting at `index`; `index` moves past it. Malformed bytes (broken, over-long
    // or surrogate forms) read as one replacement character each, so a broken string still ends.
    static uint32_t DecodeNext(std::string_view text, size_t& index);
    // The start of the code point that ends at `index` (0 stays 0).
    static size_t PreviousBoundary(std::string_view text, size_t index);
    // The start of the code point after the one at `index` (the end stays the end).
    static size_t NextBoundary(std::string_view text, size_t index);
    static size_t CountCodepoints(std::string_view text);
    static void Append(std::string& out, uint32_t codepoint);
};

}  // namespace gv
