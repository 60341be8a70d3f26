/*
 * Keeps a flat map from keys to texts, filled from one language's CSV table. Initialize settles on
 * a language, lets LoadTable refill the map row by row through SplitRow, and then raises the
 * change notice. Rows are cut at line feeds before their cells are split, so a quoted cell cannot
 * span lines. Lookups read only the map and answer a missing key with a visible marker.
 */
#include "game/Localization/LocalizationService.h"

#include "engine/Core/Resources.h"
#include "engine/Platform/Settings.h"
#include "engine/Platform/SystemLanguage.h"
#include "game/Common/GVDebug.h"

namespace Tarn::Localization {

namespace {

bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// A quoted field starting at `start` (a quote): the longest content of non-quote characters and doubled
// quotes that a closing quote follows. Answers the position after the closing quote, or npos.
size_t MatchQuoted(std::string_view row, size_t start, std::string& content) {
    // In "a""b",c the quote at 2 is noted as a possible end, the pair is skipped, and the quote at
    // 5 closes the field. The end is 6, the raw length 4, and the content becomes a"b.
    size_t i = start + 1;
    size_t bestEnd = std::string_view::npos;
    size_t bestLength = 0;
    while (i < row.size()) {
        if (row[i] != '"') {
            ++i;
            continue;
        }
        if (i > start + 1) {  // the content must not be empty
            // Noted at each quote after some content, because a doubled quote may turn out to be
            // the last: "a""b with no further quote matches only "a".
            bestEnd = i + 1;
            bestLength = i - (start + 1);
        }
        if (i + 1 < row.size() && row[i + 1] == '"') {
            i += 2;  // a doubled quote is part of the content
        } else {
            break;
        }
    }
    if (bestEnd == std::string_view::npos) return bestEnd;
    content.assign(row.substr(start + 1, bestLength));
    // Drops one quote of a pair and searches on behind the kept one, so four quotes in a row
    // become two.
    for (size_t at = content.find("\"\""); at != std::string::npos; at = content.find("\"\"", at + 1)) {
        content.erase(at, 1);
    }
    return bestEnd;
}

std::optional<std::string> ReadTable(std::string_view languageName) {
    return gv::Resources::ReadText(std::string(LocalizationService::LocalizationPath) + std::string(languageName) +
                                   ".csv");
}

}  // namespace

std::vector<std::string> LocalizationService::SplitRow(std::string_view row) {
    std::vector<std::string> cells;
    size_t i = 0;
    while (i < row.size()) {
        std::string cell;
        if (IsSeparator(row[i])) {
            // An empty field before a separator; only a comma is consumed with it.
            ++i;
            cells.push_back(std::move(cell));
            continue;
        }
        size_t end = row[i] == '"' ? MatchQuoted(row, i, cell) : std::string_view::npos;
        // A field without a matching quoted form is read as plain text up to the next separator,
        // its opening quote included.
        if (end == std::string_view::npos) {
            end = i;
            while (end < row.size() && !IsSeparator(row[end])) ++end;
            cell.assign(row.substr(i, end - i));
        }
        i = end;
        // Only a comma is consumed here. A carriage return at the row's end stays and adds an
        // empty last cell, which LoadTable skips; a comma at the very end adds none.
        if (i < row.size() && row[i] == ',') ++i;
        cells.push_back(std::move(cell));
    }
    return cells;
}

void LocalizationService::LoadTable(std::string_view csvText) {
    localizationLibrary.clear();
    size_t start = 0;
    bool header = true;
    while (start <= csvText.size()) {
        size_t end = csvText.find('\n', start);
        std::string_view row = csvText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // One past the size marks the end, so a last row without a line feed is still read.
        start = end == std::string_view::npos ? csvText.size() + 1 : end + 1;
        // The first row holds no texts and is skipped unread.
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> cells = SplitRow(row);
        if (cells.empty() || cells[0].empty()) continue;
        for (size_t c = 1; c < cells.size(); ++c) {
            if (cells[c].empty()) continue;
            // The first non-empty text of a key stays. For the row k,A,B the text A is stored and
            // B is reported as a duplicate, as is a later row with the same key.
            if (localizationLibrary.count(cells[0])) {
                GVDebug::LogError<LocalizationService>("Key " + cells[0] + " already exist");
                continue;
            }
            localizationLibrary.emplace(cells[0], cells[c]);
        }
    }
}

void LocalizationService::Initialize() {
    gv::Settings& settings = gv::Settings::Shared();
    std::string name = settings.HasKey("localization") ? settings.GetString("localization")
                                                        : std::string(gv::LanguageName(gv::DeviceLanguage()));
    std::optional<std::string> table = ReadTable(name);
    if (!table && name != DefaultLocalizationName) {
        // The fallback changes only the name used now; the stored setting is left alone.
        name = std::string(DefaultLocalizationName);
        table = ReadTable(name);
    }
    m_currentLanguage = name;
    m_loaded = true;
    if (table) {
        LoadTable(*table);
    } else {
        // Without any table the old texts are dropped, so that none of an earlier language remain.
        localizationLibrary.clear();
    }
    // Comes last so that listeners find the refilled map.
    m_onChangeLocalization.Raise();
}

std::string LocalizationService::GetTextByKey(std::string_view key) const {
    if (key.empty() || m_currentLanguage.empty()) return std::string(kEmptyText);
    auto it = localizationLibrary.find(key);
    if (it != localizationLibrary.end()) return it->second;
    // A missing key "play" shows as "[ERROR KEY play]", without a log entry.
    return "[ERROR KEY " + std::string(key) + "]";
}

}  // namespace Tarn::Localization
