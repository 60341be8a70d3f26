/*
 * Checks typed map names, builds their file paths, and lists or deletes the files of the user maps
 * folder. CheckName yields the lower-case name that PathOf and Delete expect; neither checks it
 * again, so a typed name must go through CheckName first. List works from the folder itself and
 * parses the map files it finds to tell which can be loaded.
 */
#include "game/MapEditor/UserMaps.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/UI/Utf8.h"
#include "game/Common/GVDebug.h"
#include "game/MapEditor/MapFile.h"
#include "game/Utils/SaveUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kClassName = "UserMaps";

// Devices some systems open in place of a file of that name, whatever the extension.
constexpr std::array<std::string_view, 22> kReservedNames = {
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
    "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

// Characters that name no plain file on some system: separators, drive and stream marks, wildcards.
constexpr std::string_view kRefusedCharacters = "/\\:*?\"<>|";

// Changes A to Z only, so the bytes of multi-byte UTF-8 letters pass unchanged and "É" stays as
// typed.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool IsValidUtf8(std::string_view text) {
    size_t index = 0;
    while (index < text.size()) {
        const size_t before = index;
        const uint32_t codepoint = gv::Utf8::DecodeNext(text, index);
        // DecodeNext gives kReplacement for bad bytes, but also for a U+FFFD really present in the
        // text; its three bytes EF BF BD tell the two apart.
        if (codepoint == gv::Utf8::kReplacement && text.substr(before, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

// Expects a lower-case name, to match the table. "con.tar.gz" is cut at the first dot to "con" and
// so counts as reserved.
bool IsReserved(std::string_view name) {
    // "con.txt" and "con " open the device too.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    return std::find(kReservedNames.begin(), kReservedNames.end(), base) != kReservedNames.end();
}

}  // namespace

UserMaps::NameCheck UserMaps::CheckName(std::string_view typed) {
    const std::string name = Lower(typed);
    auto refuse = [](const char* key) { return NameCheck{{}, key}; };
    if (name.empty() || name == " ") return refuse("editor.name_empty");
    // Counts bytes, not letters: 60 letters of two bytes each fit, 61 make 122 and are refused.
    if (name.size() > kMaxNameBytes) return refuse("editor.name_too_long");
    if (name == "." || name == "..") return refuse("editor.name_dots");
    if (!IsValidUtf8(name)) return refuse("editor.name_characters");
    // Unsigned, so the bytes of multi-byte letters (0x80 and up) cannot turn negative and fall
    // under the control character test.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return refuse("editor.name_characters");
        if (kRefusedCharacters.find(static_cast<char>(c)) != std::string_view::npos) {
            return refuse(c == '/' || c == '\\' ? "editor.name_separator" : "editor.name_characters");
        }
    }
    if (IsReserved(name)) return refuse("editor.name_reserved");
    return NameCheck{name, {}};
}

fs::path UserMaps::Folder() { return SaveUtils::Root() / std::string(kFolder); }

fs::path UserMaps::PathOf(const std::string& checkedName) {
    return Folder() / (checkedName + std::string(kExtension));
}

std::vector<UserMaps::Entry> UserMaps::List() {
    std::vector<Entry> entries;
    const fs::path folder = Folder();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        GVDebug::LogErrorLine(kClassName, "cannot make the maps folder " + folder.string() + ": " + error.message());
        return entries;
    }
    // The increment overwrites error, so a failed is_regular_file skips that entry without ending
    // the list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != kExtension || !it->is_regular_file(error)) continue;
        // Added before the file is read, so one that fails below is still listed, marked broken.
        Entry& entry = entries.emplace_back();
        entry.name = path.stem().string();
        entry.path = path;
        try {
            std::optional<std::string> text = SaveUtils::ReadFile(path);
            std::string problem;
            std::optional<MapData> map = text ? MapFile::Parse(*text, problem) : std::nullopt;
            if (map) problem = MapFile::FindProblem(*map, nullptr);
            if (!text) problem = "the file is gone";
            entry.broken = !problem.empty();
            entry.problem = problem;
        } catch (const SaveError& failure) {
            entry.broken = true;
            entry.problem = failure.what();
        }
    }
    if (error) GVDebug::LogErrorLine(kClassName, "cannot list " + folder.string() + ": " + error.message());
    // Directory order is unspecified. Names compare byte by byte, so "map10" comes before "map2".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

bool UserMaps::Delete(const std::string& checkedName) {
    const fs::path path = PathOf(checkedName);
    std::error_code error;
    // For a missing file remove returns false but sets no error, so the answer is taken from
    // error.
    fs::remove(path, error);
    if (error) GVDebug::LogErrorLine(kClassName, "cannot delete " + path.string() + ": " + error.message());
    return !error;
}
