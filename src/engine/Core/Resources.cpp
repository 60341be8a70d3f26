/*
 * Maps names and relative paths to files under one root folder and reads them as text or JSON. A
 * template request goes through a cache lookup, a name check, a file read and a parse, and the
 * result is kept in state shared by the whole process. Pointers and references to templates stay
 * valid until ClearCache or SetRoot empties that cache. Nothing here locks the shared state, so
 * calls must not overlap between threads.
 */
#include "engine/Core/Resources.h"

#include "engine/Platform/JsonNesting.h"

#include <fstream>
#include <sstream>

#include "engine/Core/LoadError.h"
#include "engine/Core/TemplatePrototype.h"

namespace gv {

namespace {

// Template names are plain names or sub-folders ("UI/Toast"); nothing may climb out of the folder.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    std::filesystem::path path{std::string(name)};
    // Whole path parts are compared, so "UI/../x" is refused while "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

// Built on the first call, so static initializers in other files can already use it.
Resources::State& Resources::GetState() {
    static State state;
    return state;
}

// Cached templates came from the old root, so they are dropped and each name is read again under
// the new one.
void Resources::SetRoot(std::filesystem::path root) {
    State& state = GetState();
    state.root = std::move(root);
    TemplatePrototype::ForgetAll();
    state.templates.clear();
}

const std::filesystem::path& Resources::Root() { return GetState().root; }

std::filesystem::path Resources::PathOf(std::string_view relativePath) {
    return GetState().root / std::filesystem::path(std::string(relativePath));
}

std::filesystem::path Resources::TemplatePath(std::string_view name) {
    return PathOf("templates/" + std::string(name) + ".json");
}

bool Resources::HasTemplate(std::string_view name) {
    // Cached names passed the check when they were loaded.
    if (GetState().templates.count(name)) return true;
    if (!IsSafeName(name)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(TemplatePath(name), error);
}

const ObjectTemplate* Resources::FindTemplate(std::string_view name) {
    State& state = GetState();
    if (auto it = state.templates.find(name); it != state.templates.end()) return it->second.get();
    if (!HasTemplate(name)) return nullptr;
    std::filesystem::path file = TemplatePath(name);
    // If reading or parsing throws, nothing has been cached yet, so a later call tries the file
    // again. The map holds a unique_ptr, so the object stays put as other templates are added.
    auto stored = std::make_unique<ObjectTemplate>(std::string(name), file.string(), ReadJsonFile(file));
    const ObjectTemplate* result = stored.get();
    state.templates.emplace(std::string(name), std::move(stored));
    return result;
}

const ObjectTemplate& Resources::LoadTemplate(std::string_view name) {
    const ObjectTemplate* found = FindTemplate(name);
    // A name that IsSafeName refuses ends here too, with the same message as a missing file.
    if (!found) throw LoadError(TemplatePath(name).string(), "", "", "no template named '" + std::string(name) + "'");
    return *found;
}

void Resources::ClearCache() {
    TemplatePrototype::ForgetAll();
    GetState().templates.clear();
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath) {
    std::ifstream in(PathOf(relativePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Only a read error counts as failure: an empty file gives an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return text.str();
}

nlohmann::json Resources::ReadJson(std::string_view relativePath) { return ReadJsonFile(PathOf(relativePath)); }

nlohmann::json Resources::ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string(), "", "", "cannot open the file");
    // Read whole first: parsing from a string is several times faster than from a stream.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw LoadError(file.string(), "", "", "cannot read the file");
    const std::string contents = text.str();
    // The nesting check must come before the parse, so that text it objects to never reaches the
    // parser.
    if (std::string deep = JsonNesting::Problem(contents); !deep.empty()) throw LoadError(file.string(), "", "", deep);
    try {
        return nlohmann::json::parse(contents);
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(file.string(), "", "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace gv
