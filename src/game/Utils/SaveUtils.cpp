/*
 * Reads, writes and deletes save files, and reports failures as SaveError with a kind: Path, Io,
 * Json or Format. SetRoot must come first, since ResolvePath refuses each name while the root is
 * empty. ResolvePath turns a name into a path inside the root; the read and write functions take a
 * finished path and do not check it again. A missing file is no error when reading: it gives
 * nullopt, and the caller keeps its default.
 */
#include "game/Utils/SaveUtils.h"

#include <cstring>
#include <system_error>

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/JsonNesting.h"
#include "engine/Platform/NrbfReader.h"
#include "game/Common/GVDebug.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLogClass = "SaveUtils";
// Our files are a few kilobytes to a few megabytes (the largest maps); anything beyond this is not
// one of ours and is refused before it is read into memory.
constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;

fs::path& RootFolder() {
    static fs::path root;
    return root;
}

// An error of 0 means there is no system error code to explain.
[[noreturn]] void ThrowIo(const fs::path& path, const std::string& what, int error = 0) {
    std::string message = path.string() + ": " + what;
    if (error != 0) message += ": " + std::string(std::strerror(error));
    throw SaveError(SaveErrorKind::Io, message);
}

[[noreturn]] void ThrowPath(std::string_view fileName, const std::string& what) {
    throw SaveError(SaveErrorKind::Path, "file name \"" + std::string(fileName) + "\" " + what);
}

}  // namespace

void SaveUtils::SetRoot(const fs::path& folder) {
    fs::path root = fs::absolute(folder).lexically_normal();
    // Normalising keeps a trailing separator, so "/data/saves/" is cut to "/data/saves" here; a
    // bare "/" is left whole.
    if (!root.has_filename() && root.has_parent_path() && root != root.root_path()) root = root.parent_path();
    RootFolder() = root;
}

const fs::path& SaveUtils::Root() { return RootFolder(); }

fs::path SaveUtils::ResolvePath(std::string_view fileName) {
    if (Root().empty()) ThrowPath(fileName, "has no data folder to go to");
    if (fileName.empty()) ThrowPath(fileName, "is empty");
    // System calls end a path at a zero byte, so the file opened would not be the one checked
    // here.
    if (fileName.find('\0') != std::string_view::npos) ThrowPath(fileName, "holds a zero byte");
    const fs::path name{std::string(fileName)};
    for (const fs::path& part : name) {
        // Only a whole part counts: "a..b" passes, while "maps/../x" is refused even though it
        // would end up inside.
        if (part == "..") ThrowPath(fileName, "climbs out of its folder");
    }
    const fs::path full = name.is_absolute() ? name : Root() / name;
    // Compares the text of the paths, so the file need not exist yet. Under the root "/data",
    // "/data/maps/a" gives "maps/a" and passes, "/other/a" gives "../other/a" and is refused, and
    // the root itself gives ".".
    const fs::path inside = full.lexically_normal().lexically_relative(Root());
    if (inside.empty() || inside == "." || *inside.begin() == "..") ThrowPath(fileName, "lies outside the data folder");
    return full;
}

void SaveUtils::InternalDelete(std::string_view fileName) {
    const fs::path path = ResolvePath(fileName);
    std::error_code error;
    // A file that does not exist sets no error, so deleting it again passes quietly.
    fs::remove(path, error);
    if (error) ThrowIo(path, "cannot delete: " + error.message());
}

// Missing and unreadable are kept apart: if a failed read also gave nullopt, callers would go on
// with the default as though nothing had been saved.
std::optional<std::string> SaveUtils::ReadFile(const fs::path& path) {
    std::string bytes;
    std::string error;
    switch (gv::AtomicFile::ReadChecked(path, bytes, error, kMaxFileBytes)) {
        case gv::AtomicFile::ReadStatus::Missing:
            return std::nullopt;
        case gv::AtomicFile::ReadStatus::Failed:
            throw SaveError(SaveErrorKind::Io, error);
        case gv::AtomicFile::ReadStatus::Read:
            break;
    }
    return bytes;
}

void SaveUtils::WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    std::string error;
    if (!gv::AtomicFile::Write(path, bytes, &error)) throw SaveError(SaveErrorKind::Io, error);
}

void SaveUtils::ThrowJson(const std::string& message) { throw SaveError(SaveErrorKind::Json, message); }

// Names the type found, as in "expected a list, found string".
void SaveUtils::ThrowExpected(std::string_view expected, const SaveJson& found) {
    ThrowJson("expected " + std::string(expected) + ", found " + found.type_name());
}

std::string SaveUtils::ToJsonText(const SaveJson& json, const fs::path& path) {
    try {
        // dump throws on strings that are not valid UTF-8; the path is used only in the message.
        return json.dump();
    } catch (const nlohmann::json::exception& error) {
        throw SaveError(SaveErrorKind::Json, path.string() + ": cannot write as JSON: " + error.what());
    }
}

std::optional<SaveJson> SaveUtils::ReadJsonFile(const fs::path& path) {
    std::optional<std::string> text = ReadFile(path);
    if (!text) {
        GVDebug::LogInfoLine(kLogClass, "no file " + path.string() + ", the default stands");
        return std::nullopt;
    }
    // Checked on the raw text, before the parser builds anything from it.
    if (std::string deep = gv::JsonNesting::Problem(*text); !deep.empty()) {
        throw SaveError(SaveErrorKind::Json, path.string() + ": " + deep);
    }
    try {
        return SaveJson::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        throw SaveError(SaveErrorKind::Json, path.string() + ": " + error.what());
    }
}

std::optional<gv::NrbfValue> SaveUtils::ReadNrbfRoot(const fs::path& path, std::string_view rootClass) {
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) {
        GVDebug::LogInfoLine(kLogClass, "no file " + path.string() + ", the default stands");
        return std::nullopt;
    }
    try {
        gv::NrbfValue root = gv::NrbfReader::Read(
            std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        // IsObject is tested first, so AsObject is reached only for an object; the class name must
        // match exactly.
        if (!root.IsObject() || root.AsObject().className != rootClass) {
            throw SaveError(SaveErrorKind::Format, path.string() + ": the root is " + root.Describe() +
                                                       ", not an object " + std::string(rootClass));
        }
        return root;
    } catch (const gv::NrbfError& error) {
        throw SaveError(SaveErrorKind::Format, path.string() + ": " + error.what());
    }
}
