/*
 * Chooses a language, reads its JSON table and answers texts from it. Initialize makes the whole
 * choice, on Awake and again from SetLanguage, which must store the name first because Initialize
 * reads it back from the settings. A table that is missing or broken does not replace the one in
 * use.
 */
#include "game/Localization/LocalizationManager.h"

#include <stdexcept>

#include "engine/Core/Resources.h"
#include "engine/Platform/Settings.h"
#include "game/Common/GVDebug.h"

namespace {

std::optional<std::string> ReadTable(gv::SystemLanguage language) {
    std::string name = std::string(LocalizationManager::LocalizationPath) + std::string(gv::LanguageName(language));
    return gv::Resources::ReadText(name + ".json");
}

}  // namespace

void LocalizationManager::Awake() { Initialize(); }

void LocalizationManager::Initialize() {
    gv::Settings& settings = gv::Settings::Shared();
    std::string stored = settings.HasKey(kSettingKey)
                             ? settings.GetString(kSettingKey)
                             : std::string(gv::LanguageName(gv::DeviceLanguage()));
    // A stored name that is no known language falls back to the default here.
    m_language = gv::LanguageFromName(stored).value_or(DefaultLocalization);

    std::optional<std::string> text = ReadTable(m_language);
    if (!text) {
        // SetLanguage stores the default over the earlier choice and runs Initialize again. The
        // check ends the recursion: if the default table is missing too, the inner call only
        // warns.
        if (m_language != DefaultLocalization) SetLanguage(DefaultLocalization);
        GVDebug::LogWarning(*this, "LocalizationManager::LocalizationAsset not found!");
        return;
    }
    try {
        m_localization = Localization::Parse(*text);
    } catch (const std::runtime_error& e) {
        // A broken table must not take the texts of the whole game down with it: keep the old one.
        GVDebug::LogError(*this, std::string("LocalizationManager::table of ") +
                                     std::string(gv::LanguageName(m_language)) + " is broken: " + e.what());
    }
}

std::string LocalizationManager::GetTextByKey(std::string_view keyPath) const {
    // With no table yet, the first segment is reported in the table's own wording, but nothing is
    // logged.
    if (!m_localization) return "Node '" + std::string(keyPath.substr(0, keyPath.find('.'))) + "' not found!";
    return m_localization->GetTextByKey(keyPath);
}

void LocalizationManager::SetLanguage(gv::SystemLanguage language) {
    gv::Settings::Shared().SetString(kSettingKey, gv::LanguageName(language));
    gv::Settings::Shared().Save();
    Initialize();
    // Raised after the reload so that listeners fetch the new texts. A fallback inside Initialize
    // raises it as well, so they may be called twice.
    m_localizationChanged.Raise();
}

std::string LocalizationManager::Format(std::string text, int64_t value) {
    const std::string number = std::to_string(value);
    // The search resumes behind the inserted number: with 7, "{0}/{0}" becomes "7/{0}" and then
    // "7/7".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size())) {
        text.replace(at, 3, number);
    }
    return text;
}

bool LocalizationManager::SetLanguageByName(std::string_view name) {
    std::optional<gv::SystemLanguage> language = gv::LanguageFromName(name);
    if (!language) return false;
    SetLanguage(*language);
    return true;
}
