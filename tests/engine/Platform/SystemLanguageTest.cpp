/*
 * Checks how a locale name becomes a language, how languages map to names and back, and which
 * environment variable decides for the device. The last test changes the process environment and
 * puts it back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Platform/SystemLanguage.h"

using namespace gv;

TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
    // Encoding and modifier are ignored, and a dash separates as well as an underscore. Among
    // these rows the region matters only for Chinese.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"fr", SystemLanguage::French},
        {"uk-UA", SystemLanguage::Ukrainian},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
}

TEST(SystemLanguageTest, NamesRoundTripAndUnknownIsNoLanguage) {
    EXPECT_EQ(LanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    // Relies on the values running from 0 without gaps and on Unknown coming last.
    for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(LanguageFromName(LanguageName(language)), language);
    }
    EXPECT_EQ(LanguageFromName("Unknown"), std::nullopt);
    EXPECT_EQ(LanguageFromName("russian"), std::nullopt) << "names are exact";
}

TEST(SystemLanguageTest, DeviceLanguagePrefersLcAllThenLcMessagesThenLang) {
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    // Values are copied into strings because setenv may invalidate the pointer from getenv. The
    // flag tells an unset variable from an empty one.
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? value : "", value != nullptr});
    }
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Russian);
    setenv("LC_ALL", "fr_FR", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::French);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::German);
    // The checks above use EXPECT, so a failed one still reaches this restore.
    for (const Saved& s : saved) {
        if (s.set) {
            setenv(s.name, s.value.c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}
