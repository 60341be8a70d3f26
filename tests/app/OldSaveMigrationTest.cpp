// Starting the game with the older game's save in a fresh data folder: the real binary migrates it
// once as its fixture's sidecar says, and keeps a save it cannot read.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// Each fixture here is a pair sharing one base name: the old save as name.bin and, as
// name.expected.json, the values it holds.
const fs::path kFixtures = fs::path(GRIMVALE_FIXTURES_DIR) / "nrbf";
// The shipped new game: 100 coins, "punk" owned, Sprint level 1 of the set's 12 current.
constexpr int kTemplateCoins = 100;
constexpr int kSprintLevels = 12;

// A missing file reads as empty text, and parsing that throws just as malformed JSON does, so a
// save that was never written fails the test instead of comparing as null.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Runs the real binary for one headless frame and waits for it to end, so the folder can be
// inspected as soon as this returns. The single quotes keep paths with spaces in one piece for the
// shell. The result is the exit code, or -1 when the command did not exit normally, which also
// fails a check against 0.
int StartGameOnce(const fs::path& dataFolder) {
    const std::string command = std::string("'") + GRIMVALE_BINARY + "' --headless --frames 1 --data-dir '" +
                                dataFolder.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The fixtures of old saves of class Data: those whose sidecar lists the Data members.
std::vector<std::string> ReadableOldSaves() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".expected.json";
        if (!file.ends_with(suffix)) continue;
        if (ReadJson(entry.path()).contains("Coins")) names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    // Directory iteration has no defined order; sorting keeps the order of the runs the same on
    // each machine.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OldSaveMigrationTest, EveryReadableOldSaveMigratesOnceAndIsDeleted) {
    const std::vector<std::string> names = ReadableOldSaves();
    // Without this count, a missing or renamed sidecar would shorten the loop below and the test
    // would still pass.
    ASSERT_EQ(names.size(), 4u);
    for (const std::string& name : names) {
        gv::test::TemporaryFolder folder;
        fs::copy_file(kFixtures / (name + ".bin"), folder / "Data.bin");
        ASSERT_EQ(StartGameOnce(folder.path()), 0) << name;
        EXPECT_FALSE(fs::exists(folder / "Data.bin")) << name;

        const nlohmann::json old = ReadJson(kFixtures / (name + ".expected.json"));
        const nlohmann::json save = ReadJson(folder / "GVdata.bin");
        // The sum is taken in 64 bits because an old total near the 32-bit limit overflows once
        // the template's coins are added: 2147483647 + 100 is 2147483747, and the save is expected
        // to hold 2147483647.
        const int64_t coins = int64_t{kTemplateCoins} + old["Coins"].get<int64_t>();
        // A total beyond the 32-bit range stays at its top instead of wrapping negative.
        EXPECT_EQ(save["main"]["coins"].get<int64_t>(), std::min<int64_t>(coins, INT32_MAX)) << name;

        // The expected list starts with the template's own head and then takes the old skins in
        // their stored order, each head once. Ids 1 to 10 index the table from one, and any other
        // id counts as "none": ids 1, 3, 3, 12 give punk, shaman, none.
        std::vector<std::string> heads = {"punk"};
        static const char* kNames[] = {"punk", "red", "shaman", "sheriff", "rasta",
                                       "stalker", "girl", "racer", "ninja", "dino"};
        for (const auto& skin : old["Skins"].is_null() ? nlohmann::json::array() : old["Skins"]) {
            int id = skin["Id"].get<int>();
            std::string head = id >= 1 && id <= 10 ? kNames[id - 1] : "none";
            if (std::find(heads.begin(), heads.end(), head) == heads.end()) heads.push_back(head);
        }
        EXPECT_EQ(save["main"]["unlocked_skin"]["head"].get<std::vector<std::string>>(), heads) << name;

        size_t levels = old["Levels"].is_null() ? 0 : old["Levels"].size();
        // Each old level entry moves the current level one on from the template's level 1, up to
        // the last: no entries give 1, three give 4, and eleven or more give 12.
        EXPECT_EQ(save["current_sprint_level_id"].get<int>(), static_cast<int>(std::min<size_t>(1 + levels, kSprintLevels)))
            << name;

        std::vector<int> relics;
        for (const auto& relic : save["main"]["unlocked_relics"]) relics.push_back(relic["id"].get<int>());
        std::vector<int> expected = old["Achievenemts"].is_null() ? std::vector<int>{}
                                                                  : old["Achievenemts"].get<std::vector<int>>();
        // The vectors are compared whole, so the relics must also keep the order and any repeats
        // of the old list.
        EXPECT_EQ(relics, expected) << name;

        // A second start finds nothing to migrate.
        ASSERT_EQ(StartGameOnce(folder.path()), 0) << name;
        // Coins are compared because they are added to the template's amount, so a migration that
        // ran twice would show here as a larger total.
        EXPECT_EQ(ReadJson(folder / "GVdata.bin")["main"]["coins"], save["main"]["coins"]) << name;
    }
}

TEST(OldSaveMigrationTest, UnreadableOldSavesStayInPlace) {
    for (const char* name : {"truncated", "not-data-root"}) {
        gv::test::TemporaryFolder folder;
        fs::copy_file(kFixtures / (std::string(name) + ".bin"), folder / "Data.bin");
        // An old save that cannot be read must not stop the game from starting, so the exit code
        // is still 0.
        ASSERT_EQ(StartGameOnce(folder.path()), 0) << name;
        EXPECT_TRUE(fs::exists(folder / "Data.bin")) << name;
        EXPECT_FALSE(fs::exists(folder / "GVdata.bin")) << name << ": nothing was migrated, so nothing was saved";
    }
}

}  // namespace
