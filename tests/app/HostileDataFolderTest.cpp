// The game started on a data folder that a broken disk, a crash or a hostile player left behind: it
// must start, say what it found naming the file, and keep everything that was readable.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;
using namespace gv;

namespace {

// About 48,000 nested arrays: deep enough that following them down the stack crashes.
std::string DeeplyNested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string NestedSave() { return "{\"main\":{\"coins\":7,\"unlocked_chests\":" + DeeplyNested(48000) + "}}"; }

// The pid of a process that has ended, for the leftovers of a save it was killed in.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename().string());
    return names;
}

bool AnyStartsWith(const std::vector<std::string>& names, const std::string& prefix) {
    for (const std::string& name : names) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

// A shipped level saved as a player's map, with `change` applied to every tile word.
void PlantPlayersMap(const fs::path& data, const std::function<void(nlohmann::ordered_json& word)>& change) {
    auto level = nlohmann::ordered_json::parse(test::ReadAll(fs::path(GRIMVALE_SOURCE_ASSETS) / "maps/sprint/01.map"));
    for (auto& layer : level["tilemapGroupData"]) {
        for (auto& word : layer["tiles"]) change(word);
    }
    fs::create_directories(data / "Maps\\");
    std::ofstream(data / "Maps\\" / "mine.map") << level.dump();
}

// A word holds the brush in its high half and the tile in its low half.
constexpr uint32_t kEntranceTile = 15;
constexpr uint32_t kGroundBrush = 1;
constexpr uint32_t kEmptyCell = 0xFFFFFFFFu;
// Plays the player's map planted above.
const char* const kPlayTheMap = "--scene Game --mail 'MapPath=Maps\\/mine.map'";

struct Case {
    std::string name;
    std::function<void(const fs::path& data)> plant;
    // Text the run's output (report or standard error) must hold.
    std::string message;
    std::function<void(const fs::path& data)> check;
    std::string arguments = {};  // more arguments for the run
};

}  // namespace

TEST(HostileDataFolderTest, GameStartsSaysWhatItFoundAndKeepsWhatWasReadable) {
    const std::vector<Case> cases = {
        {"deeply nested save",
         [](const fs::path& data) { std::ofstream(data / "GVdata.bin") << NestedSave(); },
         "GVdata.bin",
         [](const fs::path& data) {
             EXPECT_FALSE(fs::exists(data / "GVdata.bin")) << "set aside";
             EXPECT_TRUE(AnyStartsWith(NamesIn(data), "GVdata.bin.broken-"));
         }},
        {"deeply nested settings",
         [](const fs::path& data) { std::ofstream(data / "settings.json") << "{\"values\":{\"a\":" + DeeplyNested(48000) + "}}"; },
         "settings.json",
         [](const fs::path& data) { EXPECT_TRUE(fs::exists(data / "settings.corrupt.json")); }},
        {"link loop at the save",
         [](const fs::path& data) { fs::create_symlink("GVdata.bin", data / "GVdata.bin"); },
         "GVdata.bin", nullptr},
        {"link loop at the kept copy",
         [](const fs::path& data) { fs::create_symlink("GVdata.bin.bak", data / "GVdata.bin.bak"); },
         "GVdata.bin.bak", nullptr},
        {"directory named like the settings",
         [](const fs::path& data) { fs::create_directories(data / "settings.json" / "inside"); },
         "settings.json",
         [](const fs::path& data) { EXPECT_TRUE(fs::exists(data / "settings.corrupt.json" / "inside")); }},
        {"pipe named like the settings",
         [](const fs::path& data) { ASSERT_EQ(::mkfifo((data / "settings.json").c_str(), 0644), 0); },
         "settings.json", nullptr},
        {"leftovers of a killed save",
         [](const fs::path& data) {
             const std::string pid = std::to_string(EndedProcess());
             std::ofstream(data / ("GVdata.bin.tmp-" + pid)) << "{\"main\":";
             std::ofstream(data / ("settings.json.tmp-" + pid + "-3")) << "{";
             std::ofstream(data / "GVdata.bin.bak.new") << "{}";
             fs::create_directories(data / "Maps\\");
             std::ofstream(data / "Maps\\" / ("mine.map.tmp-" + pid)) << "{";
         },
         "",
         [](const fs::path& data) {
             for (const std::string& name : NamesIn(data)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
             EXPECT_FALSE(fs::exists(data / "GVdata.bin.bak.new"));
             EXPECT_TRUE(NamesIn(data / "Maps\\").empty());
         }},
        {"player's map without an entrance",
         [](const fs::path& data) {
             PlantPlayersMap(data, [](nlohmann::ordered_json& word) {
                 if ((word.get<uint32_t>() & 0xFFFF) == kEntranceTile) word = kEmptyCell;
             });
         },
         "the level has no entrance", nullptr, kPlayTheMap},
        {"player's map with a brush the game lacks",
         [](const fs::path& data) {
             PlantPlayersMap(data, [](nlohmann::ordered_json& word) {
                 if ((word.get<uint32_t>() >> 16) == kGroundBrush) word = (99u << 16) | 0xFFFFu;
             });
         },
         "mine.map) was not loaded: tilemapGroupData[2] (\"Ground\"): cell (0, 0) has brush 99, which the game does not have",
         nullptr, kPlayTheMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder folder;
        const fs::path data = folder / "data";
        fs::create_directories(data);
        c.plant(data);
        // A start that hangs for good is a failure too, not a stuck test run.
        const int status = test::RunGrimvale("--headless --frames 3 --data-dir '" + data.string() + "' " + c.arguments,
                                             folder / "out.txt", folder / "err.txt", 60);
        const std::string output = test::ReadAll(folder / "out.txt") + test::ReadAll(folder / "err.txt");
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("\"end\""), std::string::npos) << "the game ran to its last frame\n" << output;
        if (!c.message.empty()) {
            EXPECT_NE(output.find(c.message), std::string::npos) << output;
        }
        if (c.check) c.check(data);
    }
}
