/*
 * Translates between SystemLanguage values, their English names and POSIX locale names.
 * DeviceLanguage picks an environment variable and hands its text to LanguageFromLocale, which
 * lowercases it, strips modifier and codeset, splits language from region and searches kCodes, or
 * asks ChineseFor when the language is zh. The two name functions work on kNames, where a name's
 * position is the enum's number. Both tables are constant, so no call depends on an earlier one.
 */
#include "engine/Platform/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace gv {

namespace {

// Indexed by the enum's number, so the names must stand in exactly the enum's order, with Unknown
// last. The array's size follows from Unknown; a name left out would compile, shift the ones after
// it and leave an empty view at the end.
constexpr std::array<std::string_view, static_cast<size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
};

// ISO 639 codes as they appear in locale names. Old codes (iw, in) and the Norwegian and
// Serbo-Croatian variants are folded into one language each.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};

// Works byte by byte on its own copy. The cast to unsigned char is needed because std::tolower is
// undefined for negative values, which a plain char above 127 may have.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Chinese is told apart by its script: Taiwan, Hong Kong and Macau write traditional characters.
SystemLanguage ChineseFor(std::string_view region, std::string_view modifier) {
    // A script modifier outranks the region, so zh_CN@hant gives ChineseTraditional. Both
    // arguments must already be lowercase, since the comparisons are exact. With neither a known
    // script nor a known region, as in plain "zh", the general Chinese value is the answer.
    if (modifier == "hant") return SystemLanguage::ChineseTraditional;
    if (modifier == "hans") return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo") return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    // A number outside the enum, including a negative one that wraps to a huge size_t, falls
    // through to the last name, "Unknown".
    auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    // The bound i + 1 stops one short of the end, which keeps "Unknown" from being found. The
    // comparison is case-sensitive: "english" finds nothing.
    for (size_t i = 0; i + 1 < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    }
    return std::nullopt;
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write a '-' instead of the '_'.
    const std::string lower = Lowercase(locale);
    // The views below point into lower and allocate nothing; none of them may outlive this
    // function.
    std::string_view rest = lower;
    std::string_view modifier;
    // The modifier has to come off before the codeset: cutting "zh_tw.utf-8@hant" at the dot first
    // would throw "@hant" away too.
    if (size_t at = rest.find('@'); at != std::string_view::npos) {
        modifier = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    if (size_t dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
    std::string_view code = rest;
    std::string_view region;
    // For "pt_BR.UTF-8" the rest is now "pt_br", giving code "pt" and region "br". Without a
    // separator the whole rest is the code and the region stays empty.
    if (size_t separator = rest.find_first_of("_-"); separator != std::string_view::npos) {
        code = rest.substr(0, separator);
        region = rest.substr(separator + 1);
    }
    // Chinese has no entry in kCodes because the code alone does not settle which of its three
    // values applies.
    if (code == "zh") return ChineseFor(region, modifier);
    for (const auto& [listed, language] : kCodes) {
        if (listed == code) return language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even if it yields Unknown: with
        // LC_ALL=C and LANG=ru_RU the answer is Unknown, not Russian.
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

}  // namespace gv
