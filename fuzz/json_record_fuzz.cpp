// Records loaded from arbitrary JSON files through SaveUtils. A file either loads or fails with a
// SaveError; a failed fill leaves the record untouched; whatever loads writes back and reads back
// as the same record.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "game/Utils/SaveUtils.h"

namespace {

// Each input goes to disk once and is read twice: over a record that already holds values, then
// into an empty one. If the second read succeeds, its result is saved to another file, loaded
// again and compared. Entry sits in Record directly, in a list and in an optional, so its
// conversions run in all three positions. A broken promise ends in a trap, which the fuzzer
// reports as a crash.
struct Entry {
    int32_t id = 0;
    bool open = false;
    std::string tag;
    std::vector<int32_t> values;
    bool operator==(const Entry&) const = default;
};

void to_json(SaveJson& json, const Entry& entry) {
    json = SaveJson{{"id", entry.id}, {"open", entry.open}, {"tag", entry.tag}, {"values", entry.values}};
}
// The keys must match those in to_json, or a value would be lost between saving and loading.
void from_json(const SaveJson& json, Entry& entry) {
    SaveUtils::ReadMember(json, "id", entry.id);
    SaveUtils::ReadMember(json, "open", entry.open);
    SaveUtils::ReadMember(json, "tag", entry.tag);
    SaveUtils::ReadMember(json, "values", entry.values);
}

// The defaulted comparison covers every member, so a value that is read but not written back fails
// the round trip.
struct Record {
    int32_t coins = 0;
    int64_t total = 0;
    bool initiated = false;
    std::string name;
    std::vector<Entry> entries;
    Entry current;
    std::vector<std::string> items;
    std::optional<Entry> spare;
    bool operator==(const Record&) const = default;
};

// An empty spare is written as an explicit null, so its key is present either way.
void to_json(SaveJson& json, const Record& record) {
    json = SaveJson{{"coins", record.coins},   {"total", record.total},     {"initiated", record.initiated},
                    {"name", record.name},     {"entries", record.entries}, {"current", record.current},
                    {"items", record.items},   {"spare", record.spare ? SaveJson(*record.spare) : SaveJson(nullptr)}};
}
// Members are filled one after another. If a later read throws, the earlier ones are already
// changed in the record passed in, so leaving a record untouched on failure is up to the caller.
void from_json(const SaveJson& json, Record& record) {
    SaveUtils::ReadMember(json, "coins", record.coins);
    SaveUtils::ReadMember(json, "total", record.total);
    SaveUtils::ReadMember(json, "initiated", record.initiated);
    SaveUtils::ReadMember(json, "name", record.name);
    SaveUtils::ReadMember(json, "entries", record.entries);
    SaveUtils::ReadMember(json, "current", record.current);
    SaveUtils::ReadMember(json, "items", record.items);
    SaveUtils::ReadMember(json, "spare", record.spare);
}

// Several values differ from the defaults, so a failed fill that resets coins from 7 to 0 is
// noticed.
Record Filled() {
    Record record;
    record.coins = 7;
    record.name = "kept";
    record.entries = {{1, true, "a", {1, 2}}};
    record.items = {"x"};
    return record;
}

// The first call creates the folder and points SaveUtils at it, so it must come before any
// SaveUtils call that uses a bare file name.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = fuzz::ScratchFolder("json-record");
        SaveUtils::SetRoot(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(SaveUtils::Root(), ignored);
        });
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // The inner scope closes the stream, so the bytes are in the file before it is read.
        std::ofstream out(Folder() / "input.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Record filled = Filled();
    try {
        SaveUtils::PopulateJSON("input.json", filled);
    } catch (const SaveError&) {
        if (!(filled == Filled())) __builtin_trap();
    }

    std::optional<Record> loaded;
    try {
        loaded = SaveUtils::InternalLoadJSON("input.json", Record{});
    } catch (const SaveError&) {
        return 0;
    }
    // Outside the try on purpose: a SaveError while saving or rereading an accepted record escapes
    // and counts as a failure.
    SaveUtils::InternalSaveJSON("copy.json", *loaded);
    if (!(SaveUtils::InternalLoadJSON("copy.json", Record{}) == *loaded)) __builtin_trap();
    return 0;
}
