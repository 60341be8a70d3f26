#pragma once
// How deeply a JSON text nests its arrays and objects, measured without parsing it. Our readers copy
// and write JSON trees recursively, so a hostile file of tens of thousands of nested brackets would
// run them off the stack; files are measured first and refused beyond kMaxDepth, deeper than any
// file of ours nests.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gv {

class JsonNesting {
public:
    static constexpr int kMaxDepth = 64;

    // The byte offset at which the text first nests deeper than maxDepth, or none. Brackets inside
    // strings do not count; the text need not be valid JSON (the parser judges that afterwards).
    static std::optional<size_t> FindTooDeep(std::string_view text, int maxDepth = kMaxDepth);
    // A message for FindTooDeep's answer, empty when the text is shallow enough.
    static std::string Problem(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace gv
