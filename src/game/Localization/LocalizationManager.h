#pragma once
// The game's text service: picks the language (the player's stored choice, else the device language,
// else English), loads its table "Localization/<Language>" and answers texts by dotted key paths.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/Notice.h"
#include "engine/Platform/SystemLanguage.h"
#include "game/Localization/Localization.h"
#include "game/Singletons/Singleton.h"

class LocalizationManager : public Singleton<LocalizationManager> {
    GV_COMPONENT(LocalizationManager)

public:
    static constexpr gv::SystemLanguage DefaultLocalization = gv::SystemLanguage::English;
    static constexpr std::string_view LocalizationPath = "Localization/";
    static constexpr std::string_view kSettingKey = "localization";

    void Awake() override;

    std::string GetTextByKey(std::string_view keyPath) const;
    // Whether the current table has a text at the path (asks without logging a miss).
    bool HasKey(std::string_view keyPath) const {
        return m_localization && m_localization->GetNodeByKey(keyPath) != nullptr;
    }
    // A table text with its placeholder {0} replaced by the value ("Level {0}" -> "Level 7").
    static std::string Format(std::string text, int64_t value);
    gv::SystemLanguage Language() const { return m_language; }
    // Stores the language's name, reloads and raises LocalizationChanged.
    void SetLanguage(gv::SystemLanguage language);
    // A name that is not a language name is ignored (answers false).
    bool SetLanguageByName(std::string_view name);
    void LoadDefault() { SetLanguage(DefaultLocalization); }
    bool HasTable() const { return m_localization.has_value(); }

    // Raised after the language changed and its table was loaded; the text components and the main
    // menu listen.
    gv::Notice<>& LocalizationChanged() { return m_localizationChanged; }

private:
    void Initialize();

    std::optional<Localization> m_localization;
    gv::SystemLanguage m_language = DefaultLocalization;
    gv::Notice<> m_localizationChanged;
};
