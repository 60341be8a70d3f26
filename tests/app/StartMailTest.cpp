/*
 * Checks how StartMail::Parse turns a key=value text into a typed value, and which texts it
 * refuses with an error message.
 */
#include <gtest/gtest.h>

#include "app/StartMail.h"

using namespace gv;

TEST(StartMailTest, ValuesAreIntegersBooleansOrText) {
    // The first equals sign splits, so a=b.map stays whole; 12abc, a lone minus and True stay
    // text.
    const std::pair<const char*, StartMail::Value> cases[] = {
        {"LevelNumber=12", 12},
        {"LevelNumber=-3", -3},
        {"LevelNumber=+4", 4},
        {"isGenerator=true", true},
        {"isGenerator=false", false},
        {"isGenerator=True", std::string("True")},
        {"MapPath=Maps\\a=b.map", std::string("Maps\\a=b.map")},
        {"MapPath=", std::string()},
        {"Name=12abc", std::string("12abc")},
        {"Name=-", std::string("-")},
    };
    for (const auto& [text, value] : cases) {
        std::string error;
        std::optional<StartMail> mail = StartMail::Parse(text, error);
        ASSERT_TRUE(mail) << text << ": " << error;
        EXPECT_EQ(mail->value, value) << text;
    }
}

TEST(StartMailTest, MalformedPairsAreErrors) {
    // Eleven nines overflow a 32-bit integer, which is an error and not a fall back to text.
    for (const char* text : {"LevelNumber", "=3", "LevelNumber=99999999999"}) {
        std::string error;
        EXPECT_FALSE(StartMail::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}
