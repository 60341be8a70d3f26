#pragma once
// The device's system language, named in English. Localisation tables are named after these names
// ("Localization/English", "Localization/Russian").

#include <optional>
#include <string_view>

namespace gv {

// In alphabetical order of the English names; Unknown last. The numbers are stable: tables store them.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Unknown,
};

// "English", "Russian", ... and "Unknown".
std::string_view LanguageName(SystemLanguage language);
// The language of an exact English name; none for anything else (and for "Unknown").
std::optional<SystemLanguage> LanguageFromName(std::string_view name);
// A POSIX locale name such as "ru_RU.UTF-8", "pt_BR", "de_DE@euro" or "fr"; Unknown for "C", "POSIX",
// empty and unlisted languages.
SystemLanguage LanguageFromLocale(std::string_view locale);
// From the environment, in the order the C library itself uses: LC_ALL, LC_MESSAGES, LANG.
SystemLanguage DeviceLanguage();

}  // namespace gv
