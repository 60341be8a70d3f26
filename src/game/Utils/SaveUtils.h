#pragma once
// The small file layer under the saved progress and the map files. File names are joined to the
// persistent data folder (set once with SetRoot by whoever owns that folder); whole records move
// between files and memory as compact JSON, and the older game's binary save is read into a record
// through a small mapping.
//
// A record takes part in the JSON path with two functions found by argument-dependent lookup:
//     void to_json(SaveJson& json, const Record& record);      // every member, in order
//     void from_json(const SaveJson& json, Record& record);    // SaveUtils::ReadMember per member
// from_json must touch only the members the JSON provides: that is what lets PopulateJSON keep the
// values of members a file leaves out. ReadMember replaces a provided member whole (a list is not
// appended to, a nested record is built anew) and checks the JSON type strictly.
//
// A record read from the binary save names the stream's root class and maps it:
//     static constexpr std::string_view NrbfClassName = "Data";
//     static Record FromNrbf(const gv::NrbfObject& root);
//
// Failures are thrown as SaveError, which the callers that can carry on (the migration, the map
// list) catch; a missing file is not a failure: the default is answered and the fact logged.

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Platform/NrbfError.h"
#include "engine/Platform/NrbfValue.h"

// Member order is part of our file formats, so JSON objects keep the order they were built in.
using SaveJson = nlohmann::ordered_json;

enum class SaveErrorKind {
    Path,    // the name is empty, climbs out of the data folder, or no folder is set
    Io,      // the file could not be read or written
    Json,    // the text is not JSON, or a member has the wrong type
    Format,  // the binary save cannot be read, or its root is not the expected class
};

class SaveError : public std::runtime_error {
public:
    SaveError(SaveErrorKind kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}
    SaveErrorKind kind() const { return m_kind; }

private:
    SaveErrorKind m_kind;
};

template <class T>
concept NrbfRecord = requires(const gv::NrbfObject& root) {
    { T::NrbfClassName } -> std::convertible_to<std::string_view>;
    { T::FromNrbf(root) } -> std::same_as<T>;
};

class SaveUtils {
public:
    // The persistent data folder every file name is joined to.
    static void SetRoot(const std::filesystem::path& folder);
    static const std::filesystem::path& Root();

    // Where a file name lands. A relative name is joined to the data folder; an absolute one is used
    // unchanged, as long as it lies inside that folder (the map editor hands over full paths built
    // from it). Names with a ".." part, and absolute names elsewhere, throw SaveError(Path).
    static std::filesystem::path ResolvePath(std::string_view fileName);

    // Writes the record as compact JSON, UTF-8, through gv::AtomicFile: a temporary file flushed to
    // the disk and renamed over the old file, so a crash never leaves a torn file behind.
    template <class T>
    static void InternalSaveJSON(std::string_view fileName, const T& object) {
        const std::filesystem::path path = ResolvePath(fileName);
        WriteFileAtomically(path, ToJsonText(SaveJson(object), path));
    }

    // The record read from the file, or the default itself (moved, not copied) when there is none.
    template <class T>
    static T InternalLoadJSON(std::string_view fileName, T defaultObject) {
        const std::filesystem::path path = ResolvePath(fileName);
        std::optional<SaveJson> json = ReadJsonFile(path);
        if (!json) return defaultObject;
        T object{};
        FillRecord(*json, object, path);
        return object;
    }

    // Fills the given record from the file in place: members the file provides replace the record's
    // (lists and nested records whole), the others keep their values. A file that fails to read
    // leaves the record as it was. Answers the record, also when there is no file.
    template <class T>
    static T& PopulateJSON(std::string_view fileName, T& object) {
        const std::filesystem::path path = ResolvePath(fileName);
        std::optional<SaveJson> json = ReadJsonFile(path);
        if (!json) return object;
        T filled = object;
        FillRecord(*json, filled, path);
        object = std::move(filled);
        return object;
    }

    // The record mapped from the binary save's root object, or the default when there is no file.
    // The file is read whole and closed before the stream is parsed.
    template <NrbfRecord T>
    static T Load(std::string_view fileName, T defaultObject) {
        const std::filesystem::path path = ResolvePath(fileName);
        std::optional<gv::NrbfValue> root = ReadNrbfRoot(path, T::NrbfClassName);
        if (!root) return defaultObject;
        try {
            return T::FromNrbf(root->AsObject());
        } catch (const gv::NrbfError& error) {
            throw SaveError(SaveErrorKind::Format, path.string() + ": " + error.what());
        }
    }

    // Deletes the file; a file that is not there is not an error.
    static void InternalDelete(std::string_view fileName);

    // ---- for records' from_json -------------------------------------------------------------

    // Replaces the field with the member of that name when the object has it; leaves it otherwise.
    template <class F>
    static void ReadMember(const SaveJson& object, std::string_view name, F& field) {
        if (!object.is_object()) ThrowJson("expected an object, found " + std::string(object.type_name()));
        auto found = object.find(name);
        if (found == object.end()) return;
        F fresh{};
        try {
            ReadValue(*found, fresh);
        } catch (const SaveError& error) {
            ThrowJson("\"" + std::string(name) + "\": " + error.what());
        }
        field = std::move(fresh);
    }

    // Reads one JSON value into a fresh target. Our records hold no nulls: a null text or list
    // reads as empty and a null record as a new default one; std::optional takes null as none.
    template <class F>
    static void ReadValue(const SaveJson& value, F& out) {
        if constexpr (std::is_same_v<F, bool>) {
            if (!value.is_boolean()) ThrowExpected("true or false", value);
            out = value.get<bool>();
        } else if constexpr (std::is_integral_v<F>) {
            out = ReadInteger<F>(value);
        } else if constexpr (std::is_floating_point_v<F>) {
            out = ReadFloating<F>(value);
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (value.is_null()) return;
            if (!value.is_string()) ThrowExpected("a text", value);
            out = value.get<std::string>();
        } else if constexpr (IsVector<F>::value) {
            if (value.is_null()) return;
            if (!value.is_array()) ThrowExpected("a list", value);
            out.reserve(value.size());
            for (size_t i = 0; i < value.size(); ++i) {
                typename F::value_type item{};
                try {
                    ReadValue(value[i], item);
                } catch (const SaveError& error) {
                    ThrowJson("[" + std::to_string(i) + "]: " + error.what());
                }
                out.push_back(std::move(item));
            }
        } else if constexpr (IsOptional<F>::value) {
            if (value.is_null()) return;
            typename F::value_type inner{};
            ReadValue(value, inner);
            out = std::move(inner);
        } else {
            if (value.is_null()) return;
            if (!value.is_object()) ThrowExpected("an object", value);
            from_json(value, out);
        }
    }

    // Whole files as bytes, for callers that hold their own format. ReadFile answers none when
    // there is no file.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    static void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

private:
    template <class F>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};
    template <class F>
    struct IsOptional : std::false_type {};
    template <class E>
    struct IsOptional<std::optional<E>> : std::true_type {};

    template <class F>
    static F ReadInteger(const SaveJson& value) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<F>::max())) ThrowJson("integer out of range");
            return static_cast<F>(number);
        }
        if (!value.is_number_integer()) ThrowExpected("an integer", value);
        const auto number = value.get<int64_t>();
        if (!std::in_range<F>(number)) ThrowJson("integer out of range");
        return static_cast<F>(number);
    }

    template <class F>
    static F ReadFloating(const SaveJson& value) {
        if (!value.is_number()) ThrowExpected("a number", value);
        const auto number = value.get<double>();
        if (!(number >= std::numeric_limits<F>::lowest() && number <= std::numeric_limits<F>::max())) {
            ThrowJson("number out of range");
        }
        return static_cast<F>(number);
    }

    template <class T>
    static void FillRecord(const SaveJson& json, T& object, const std::filesystem::path& path) {
        try {
            if (!json.is_object()) ThrowExpected("an object", json);
            from_json(json, object);
        } catch (const SaveError& error) {
            throw SaveError(SaveErrorKind::Json, path.string() + ": " + error.what());
        } catch (const nlohmann::json::exception& error) {
            throw SaveError(SaveErrorKind::Json, path.string() + ": " + error.what());
        }
    }

    [[noreturn]] static void ThrowJson(const std::string& message);
    [[noreturn]] static void ThrowExpected(std::string_view expected, const SaveJson& found);
    static std::string ToJsonText(const SaveJson& json, const std::filesystem::path& path);
    // The parsed file, or none when there is no file; logs the missing file.
    static std::optional<SaveJson> ReadJsonFile(const std::filesystem::path& path);
    // The stream's root, checked to be an object of that class, or none when there is no file.
    static std::optional<gv::NrbfValue> ReadNrbfRoot(const std::filesystem::path& path,
                                                     std::string_view rootClass);
};
