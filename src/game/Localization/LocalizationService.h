#pragma once
// The table-based text service: key -> text from a CSV table "Localization/<Language>". The cloud
// dialog's two messages come from it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Notice.h"
#include "game/Singletons/Singleton.h"

namespace Tarn::Localization {

class LocalizationService : public Singleton<LocalizationService> {
    GV_COMPONENT(LocalizationService)

public:
    static constexpr std::string_view kFullTypeName = "Tarn.Localization.LocalizationService";
    static constexpr std::string_view LocalizationPath = "Localization/";
    static constexpr std::string_view DefaultLocalizationName = "English";
    static constexpr std::string_view kEmptyText = "[EMPTY]";

    // Reads the stored language (default: the device language), then loads its table, falling back to
    // English when there is none.
    void Initialize();
    // Fills the table from CSV text: the first row is a header; then key, text cells.
    void LoadTable(std::string_view csvText);
    std::string GetTextByKey(std::string_view key) const;
    const std::string& CurrentLanguage() const { return m_currentLanguage; }
    // Initialize has run (the table may still be empty when no table was found).
    bool IsLoaded() const { return m_loaded; }

    gv::Notice<>& OnChangeLocalization() { return m_onChangeLocalization; }

    // The cells of one CSV row: fields separated by commas, a field may be quoted with "" for a quote.
    static std::vector<std::string> SplitRow(std::string_view row);

private:
    std::string m_currentLanguage{DefaultLocalizationName};
    bool m_loaded = false;
    std::map<std::string, std::string, std::less<>> localizationLibrary;
    gv::Notice<> m_onChangeLocalization;
};

}  // namespace Tarn::Localization
