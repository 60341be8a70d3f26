/*
 * Measures bracket depth in one pass with a counter and a string flag, without recursion, so deep
 * input costs no stack.
 */
#include "engine/Platform/JsonNesting.h"

namespace gv {

std::optional<size_t> JsonNesting::FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" reaches depth 3 at offset 2 and answers 2.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets stop at zero; a negative depth would let later nesting go
            // uncounted.
            --depth;
        }
    }
    return std::nullopt;
}

std::string JsonNesting::Problem(std::string_view text, int maxDepth) {
    const std::optional<size_t> at = FindTooDeep(text, maxDepth);
    if (!at) return {};
    return "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " + std::to_string(*at) + ")";
}

}  // namespace gv
