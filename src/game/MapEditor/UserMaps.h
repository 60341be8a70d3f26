#pragma once
// The player's own maps: NAME.map files in the folder "Maps\" of the data folder (the backslash is
// part of the folder's name). A typed name becomes a file only through CheckName, so no name can
// reach outside that folder: names are lower-cased, and names with path separators, "." or "..",
// characters file systems refuse, the names of reserved devices or more than kMaxNameBytes bytes
// are refused with the key of a message for the player.
//
// The list reads every map file and marks the ones that cannot be loaded as broken, with the
// problem, instead of failing: one bad file never hides the others.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class UserMaps {
public:
    static constexpr std::string_view kFolder = "Maps\\";
    static constexpr std::string_view kExtension = ".map";
    // Well under the 255 bytes a file name may have, with room for the extension and a temporary
    // file's suffix beside it.
    static constexpr size_t kMaxNameBytes = 120;

    struct NameCheck {
        // The name as the file is called (lower case); empty when refused.
        std::string name;
        // Localization key of the reason; empty when the name is fine.
        std::string errorKey;
        bool ok() const { return errorKey.empty(); }
    };

    struct Entry {
        std::string name;
        std::filesystem::path path;
        bool broken = false;
        std::string problem;
    };

    static NameCheck CheckName(std::string_view typed);
    // The folder of user maps under the data folder.
    static std::filesystem::path Folder();
    // The file of a name that passed CheckName.
    static std::filesystem::path PathOf(const std::string& checkedName);
    // Every ".map" file of the folder, by name, made first when missing.
    static std::vector<Entry> List();
    // Deletes the map of a checked name; a map that is not there is no error. False when it could
    // not be deleted.
    static bool Delete(const std::string& checkedName);
};
