/*
 * Test-builds template and scene files and turns load errors into text. Both single checks fetch
 * their JSON and pass a list of roots to BuildAsleep, which builds them in a temporary world and
 * returns the first error, or an empty string. CheckAll finds the names on disk and collects the
 * non-empty results, templates first.
 */
#include "engine/Core/ObjectFileCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/Core/LoadError.h"
#include "engine/Core/ObjectTreeBuilder.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"

namespace gv {

namespace {

// Builds the roots in a world of their own, never woken, then drops the world.
std::string BuildAsleep(const std::string& file, const nlohmann::json& roots) {
    World scratch;
    scratch.BeginConstruction();
    ObjectTreeBuilder builder(scratch, file);
    std::string error;
    // The first LoadError ends the build, so a file with several mistakes reports one at a time.
    // Other exceptions are not caught here.
    try {
        for (const auto& root : roots) builder.BuildRoot(root, nullptr);
        // Comes after all roots are built, so that a reference can name an object from later in
        // the file.
        builder.ResolveReferences();
    } catch (const LoadError& e) {
        error = e.what();
    }
    builder.DiscardBuilt();
    // Objects are deleted with the scratch world; closing the construction would wake them first.
    return error;
}

// Gives names in the form the checks take: relative to the folder, with forward slashes and no
// extension, so "enemies/bat.json" under the folder becomes "enemies/bat".
std::vector<std::string> JsonFilesUnder(const std::filesystem::path& folder, bool recursive) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder counts as empty, not as an error.
    if (!std::filesystem::is_directory(folder, error)) return names;
    auto add = [&](const std::filesystem::directory_entry& entry) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") return;
        std::filesystem::path relative = std::filesystem::relative(entry.path(), folder);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    };
    if (recursive) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) add(entry);
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) add(entry);
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string ObjectFileCheck::CheckTemplate(std::string_view name) {
    try {
        const ObjectTemplate& stored = Resources::LoadTemplate(name);
        // A template has a single root, wrapped in a one-element array to fit the list that scenes
        // supply.
        return BuildAsleep(stored.file(), nlohmann::json::array({stored.root()}));
    } catch (const LoadError& e) {
        return e.what();
    }
}

std::string ObjectFileCheck::CheckScene(std::string_view name) {
    std::string file = SceneManager::ScenePath(name);
    try {
        return BuildAsleep(file, SceneManager::ReadSceneObjects(name, file));
    } catch (const LoadError& e) {
        return e.what();
    }
}

std::vector<std::string> ObjectFileCheck::CheckAll() {
    std::vector<std::string> errors;
    for (const std::string& name : JsonFilesUnder(Resources::PathOf("templates"), true)) {
        if (std::string error = CheckTemplate(name); !error.empty()) errors.push_back(std::move(error));
    }
    // Scenes are taken from the top folder only, while templates are also searched for in
    // subfolders.
    for (const std::string& name : JsonFilesUnder(Resources::PathOf("scenes"), false)) {
        if (std::string error = CheckScene(name); !error.empty()) errors.push_back(std::move(error));
    }
    return errors;
}

}  // namespace gv
