#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Platform/JsonNesting.h"

namespace {

std::string Nested(int depth, const std::string& inside = "") {
    return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
}

// Brackets only count outside strings, an escaped quote does not end a string, and the limit is
// inclusive: a file of ours never comes near it, a hostile one is stopped at the first bracket too many.
TEST(JsonNestingTest, CountsBracketsOutsideStringsUpToTheLimit) {
    struct Case {
        std::string text;
        bool tooDeep;
    };
    const std::vector<Case> cases = {
        {Nested(64), false},
        {Nested(65), true},
        {"{\"a\":" + Nested(63) + "}", false},
        {"{\"a\":" + Nested(64) + "}", true},
        {"[\"" + std::string(200, '[') + "\"]", false},
        {"[\"\\\"" + std::string(200, '{') + "\"]", false},
        {"[\"\\\\\"" + Nested(64) + "]", true},
        {std::string(100000, ']') + Nested(64), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(gv::JsonNesting::FindTooDeep(c.text).has_value(), c.tooDeep);
    }
    EXPECT_EQ(gv::JsonNesting::FindTooDeep(Nested(70)), 64u) << "the offset of the first bracket too many";
    EXPECT_NE(gv::JsonNesting::Problem(Nested(70)).find("deeper than 64 levels"), std::string::npos);
}

}  // namespace
