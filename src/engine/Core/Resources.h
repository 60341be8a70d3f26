#pragma once
// Content files under the assets folder: object templates by name (templates/NAME.json, cached after
// the first load) and plain text or JSON files by relative path. The folder is given at start-up
// (SetRoot); until then it is "assets" in the working folder.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/ObjectTemplate.h"

namespace gv {

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // A path under the assets folder.
    static std::filesystem::path PathOf(std::string_view relativePath);

    // Whether templates/NAME.json exists (its content is not checked).
    static bool HasTemplate(std::string_view name);
    // The template, or nullptr when there is no such file. A file that is not valid JSON is a LoadError.
    static const ObjectTemplate* FindTemplate(std::string_view name);
    // As FindTemplate, but a missing template is a LoadError too.
    static const ObjectTemplate& LoadTemplate(std::string_view name);
    // Forgets cached templates (after content on disk changed).
    static void ClearCache();

    // The file's text, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(std::string_view relativePath);
    // The file parsed as JSON; a missing or malformed file is a LoadError naming it.
    static nlohmann::json ReadJson(std::string_view relativePath);
    // Same for any file path (not only under the assets folder).
    static nlohmann::json ReadJsonFile(const std::filesystem::path& file);

private:
    struct State {
        std::filesystem::path root = "assets";
        std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates;
    };
    static State& GetState();
    static std::filesystem::path TemplatePath(std::string_view name);
};

}  // namespace gv
