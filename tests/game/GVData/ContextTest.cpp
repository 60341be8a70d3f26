#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "Support/GrimvaleProcess.h"
#include "engine/Core/Log.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Platform/DataFolder.h"
#include "game/GVData/Context.h"
#include "game/GameComponents.h"
#include "game/GVData/GDataFormat.h"
#include "game/Migration/DataMigrationManager.h"
#include "game/Utils/SaveUtils.h"

namespace fs = std::filesystem;
using GVData::GData;
using GVData::LevelType;

namespace {

// Three Sprint levels and two Core levels; the template starts on Sprint level 10 with it unlocked.
const char* kCatalogues = R"({
  "m_sprintLevelViewData": {"items": [{"id": 10, "mapAsset": "maps/sprint/01.map"},
                                      {"id": 11, "mapAsset": "maps/sprint/02.map"},
                                      {"id": 12, "mapAsset": "maps/sprint/03.map"}]},
  "m_coreLevelViewData": {"items": [{"id": 1, "mapAsset": "maps/core/01.map"},
                                    {"id": 2, "mapAsset": "maps/core/02.map"}]}
})";

GData NewGameTemplate() {
    GData data;
    data.GetMain().coins = 50;
    data.GetMain().sprintLevels = {{10, 0}};
    data.GetMain().coreLevels = {{1, 0}};
    data.GetMain().unlockedSkin.heads = {"punk"};
    data.SetCurrentLevelId(LevelType::Sprint, 10);
    data.SetCurrentLevelId(LevelType::Core, 1);
    return data;
}

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("gv-context-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        SaveUtils::SetRoot(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A Context as the game makes it from its template, without the start-up steps.
    Context& MakeContext() {
        Context* context = m_world.CreateObject("context")->AddComponent<Context>();
        nlohmann::json fields = nlohmann::json::parse(kCatalogues);
        gv::LoadContext load{"test catalogues"};
        gv::Reflector reader(fields, load);
        context->Reflect(reader);
        context->SetProgressTemplate(NewGameTemplate());
        context->Load();
        return *context;
    }
    void CopyFixture(const std::string& name, const char* as) {
        fs::copy_file(fs::path(GRIMVALE_FIXTURES_DIR) / "nrbf" / name, m_folder / as);
    }
    // The old save whose sidecar records 150 coins: three skins (1, 1, 12), two levels, relics 2 and 5.
    static std::string ExampleOldSave() {
        for (const auto& entry : fs::directory_iterator(fs::path(GRIMVALE_FIXTURES_DIR) / "nrbf")) {
            const std::string file = entry.path().filename().string();
            if (!file.ends_with(".expected.json")) continue;
            std::ifstream in(entry.path());
            nlohmann::json sidecar = nlohmann::json::parse(in, nullptr, false);
            if (sidecar.is_object() && sidecar.value("Coins", 0) == 150) {
                return file.substr(0, file.size() - std::string(".expected.json").size()) + ".bin";
            }
        }
        return {};
    }

    fs::path m_folder;
    gv::World m_world;
};

TEST_F(ContextTest, LevelOrderAndUnlockingRules) {
    Context& context = MakeContext();
    EXPECT_EQ(context.GetLevelIndex(LevelType::Sprint, 10), 1);
    EXPECT_EQ(context.GetLevelIndex(LevelType::Sprint, 99), -1);
    ASSERT_NE(context.GetNextLevel(), nullptr);
    EXPECT_EQ(context.GetNextLevel()->id, 11);

    EXPECT_FALSE(context.OpenLevel(LevelType::Sprint, 99)) << "not in the catalogue";
    EXPECT_FALSE(context.OpenLevel(LevelType::Sprint, 10)) << "already unlocked";
    EXPECT_TRUE(context.OpenNextLevel());
    EXPECT_TRUE(context.Progress().IsLevelWasOpened(LevelType::Sprint, 11));
    EXPECT_EQ(context.Progress().CurrentLevelId(), 10) << "opening the next level does not move the current one";

    context.Progress().SetCurrentLevelId(LevelType::Sprint, 12);
    EXPECT_EQ(context.GetNextLevel(), nullptr);
    EXPECT_FALSE(context.OpenNextLevel());
    EXPECT_EQ(context.Progress().Levels(LevelType::Sprint).size(), 2u);

    EXPECT_TRUE(context.OpenChest(4));
    EXPECT_FALSE(context.OpenChest(4));
    EXPECT_TRUE(context.OpenRelic(2));
    EXPECT_FALSE(context.OpenRelic(2));
    EXPECT_THROW(context.GetLevelViewData(static_cast<LevelType>(3)), std::out_of_range);
}

TEST_F(ContextTest, SaveThenLoadKeepsTheProgressAndThePreviousCopy) {
    Context& context = MakeContext();
    context.Progress().AddCoins(25);
    ASSERT_TRUE(context.Save());
    context.Progress().AddCoins(5);
    ASSERT_TRUE(context.Save());
    context.Load();
    EXPECT_EQ(context.Progress().GetMain().coins, 80);
    GData kept = GVData::GDataFormat::Read(*SaveUtils::ReadFile(m_folder / Context::BackupPath), GData{});
    EXPECT_EQ(kept.GetMain().coins, 75);
}

TEST_F(ContextTest, UnreadableSaveIsSetAsideAndTheKeptCopyUsed) {
    Context& context = MakeContext();
    context.Progress().AddCoins(10);  // 60
    ASSERT_TRUE(context.Save());
    ASSERT_TRUE(context.Save());  // the kept copy holds 60 too
    ASSERT_TRUE(context.FlushSaves());  // the files are on the disk before they are broken
    std::ofstream(m_folder / Context::DataPath) << "{\"main\":{\"coins\":";
    context.Load();
    EXPECT_EQ(context.Progress().GetMain().coins, 60);
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        setAside += entry.path().filename().string().starts_with("GVdata.bin.broken-");
    }
    EXPECT_EQ(setAside, 1) << "the bad file is kept for inspection, not lost";

    fs::remove(m_folder / Context::BackupPath);
    std::ofstream(m_folder / Context::DataPath) << "not json";
    context.Load();
    EXPECT_EQ(context.Progress(), NewGameTemplate()) << "with no good copy the game starts from the template";
}

TEST_F(ContextTest, MigratesTheOldSaveOnceAndDeletesIt) {
    const std::string example = ExampleOldSave();
    ASSERT_FALSE(example.empty());
    CopyFixture(example, "Data.bin");
    Context& context = MakeContext();
    ASSERT_TRUE(DataMigrationManager::Migrate(context));
    const GData& data = context.Progress();
    EXPECT_EQ(data.GetMain().coins, 50 + 150);
    EXPECT_EQ(data.GetMain().unlockedSkin.heads, (std::vector<std::string>{"punk", "none"}));
    EXPECT_EQ(data.CurrentLevelId(LevelType::Sprint), 12) << "two old levels move the current Sprint level two on";
    EXPECT_TRUE(data.IsRelicWasOpened(2));
    EXPECT_TRUE(data.IsRelicWasOpened(5));
    EXPECT_FALSE(fs::exists(m_folder / "Data.bin"));
    EXPECT_TRUE(fs::exists(m_folder / Context::DataPath));
    EXPECT_FALSE(DataMigrationManager::Migrate(context)) << "a second start finds nothing to migrate";
    EXPECT_EQ(context.Progress().GetMain().coins, 200);
}

TEST_F(ContextTest, BadOldSavesStayInPlaceAndChangeNothing) {
    for (const char* fixture : {"truncated.bin", "not-data-root.bin"}) {
        fs::remove(m_folder / "Data.bin");
        CopyFixture(fixture, "Data.bin");
        Context& context = MakeContext();
        EXPECT_FALSE(DataMigrationManager::Migrate(context)) << fixture;
        EXPECT_TRUE(fs::exists(m_folder / "Data.bin")) << fixture;
        EXPECT_EQ(context.Progress(), NewGameTemplate()) << fixture;
    }
}

TEST_F(ContextTest, ExpectedValuesOfEveryDataFixtureMigrate) {
    struct Case {
        const char* fixture;
        int coins;
        size_t relics;
    };
    for (const Case& c : {Case{"big.bin", 2147483647, 50}, Case{"empty-lists.bin", 0, 0}, Case{"null-lists.bin", 42, 0}}) {
        fs::remove(m_folder / "Data.bin");
        fs::remove(m_folder / Context::DataPath);
        CopyFixture(c.fixture, "Data.bin");
        Context& context = MakeContext();
        context.Progress().GetMain().coins = 0;
        ASSERT_TRUE(DataMigrationManager::Migrate(context)) << c.fixture;
        EXPECT_EQ(context.Progress().GetMain().coins, c.coins) << c.fixture;
        EXPECT_EQ(context.Progress().GetMain().relics.size(), c.relics) << c.fixture;
    }
}

// Log lines of the test's span, to check what the player is told.
class LogLines {
public:
    LogLines() : m_sink(gv::Log::AddSink([this](gv::LogLevel, std::string_view text) { m_text += std::string(text) + "\n"; })) {}
    ~LogLines() { gv::Log::RemoveSink(m_sink); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    int m_sink;
};

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save the game could not read is not the player's to lose: it is kept under a name of its own,
// and neither the next save nor the one after rotates it away through the kept copy.
TEST_F(ContextTest, UnreadableSaveIsKeptAsideThroughLaterSaves) {
    constexpr uintmax_t kOverTheLimit = (uintmax_t{64} << 20) + 1;
    {
        std::ofstream(m_folder / Context::DataPath) << "{\"main\":{\"coins\":999}}";
    }
    fs::resize_file(m_folder / Context::DataPath, kOverTheLimit);
    LogLines log;
    Context& context = MakeContext();
    EXPECT_EQ(context.Progress(), NewGameTemplate());
    EXPECT_NE(log.text().find(Context::DataPath), std::string::npos) << log.text();
    ASSERT_TRUE(context.Save());
    ASSERT_TRUE(context.Save());
    ASSERT_TRUE(context.FlushSaves());
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        if (entry.is_regular_file() && entry.file_size() == kOverTheLimit) {
            ++kept;
            EXPECT_TRUE(entry.path().filename().string().starts_with("GVdata.bin.unreadable-")) << entry.path();
        }
    }
    EXPECT_EQ(kept, 1) << "the unreadable save is still there, once, under its own name";
}

// A kept copy that cannot be written (here a folder stands at its name) costs the kept copy only:
// the save itself reaches the disk and the player is told which file failed.
TEST_F(ContextTest, SaveReachesTheDiskWhenTheKeptCopyCannotBeWritten) {
    Context& context = MakeContext();
    ASSERT_TRUE(context.Save());
    ASSERT_TRUE(context.FlushSaves());
    fs::create_directories(m_folder / Context::BackupPath / "inside");
    LogLines log;
    context.Progress().AddCoins(7);
    EXPECT_TRUE(context.Save());
    EXPECT_TRUE(context.FlushSaves());
    EXPECT_EQ(GVData::GDataFormat::Read(*SaveUtils::ReadFile(m_folder / Context::DataPath), GData{}).GetMain().coins, 57);
    EXPECT_NE(log.text().find(Context::BackupPath), std::string::npos) << log.text();
}

// A link planted where the save writes its temporary file must not carry the save out of the folder.
TEST_F(ContextTest, PlantedTemporaryLinkIsRefused) {
    const fs::path outside = m_folder.parent_path() / (m_folder.filename().string() + "-victim");
    std::ofstream(outside) << "untouched";
    const std::string pid = std::to_string(::getpid());
    fs::create_symlink(outside, m_folder / ("GVdata.bin.tmp-" + pid));
    for (int n = 0; n < 4; ++n) fs::create_symlink(outside, m_folder / ("GVdata.bin.tmp-" + pid + "-" + std::to_string(n)));
    Context& context = MakeContext();
    context.Progress().AddCoins(1);
    context.Save();
    context.FlushSaves();
    EXPECT_EQ(gv::test::ReadAll(outside), "untouched");
    fs::remove(outside);
    EXPECT_EQ(GVData::GDataFormat::Read(*SaveUtils::ReadFile(m_folder / Context::DataPath), GData{}).GetMain().coins, 51);
}

// Values no play can reach are brought to the nearest sound one when loaded, with a warning.
TEST_F(ContextTest, LoadedValuesOutsideTheirRangeBecomeTheNearestSoundValue) {
    std::ofstream(m_folder / Context::DataPath)
        << R"({"main":{"coins":-40,"sprint_unlocked_levels":[{"id":10,"modules":9},{"id":11,"modules":-2}]},)"
        << R"("settings":{"sound":7.5,"music":-1.0,"controls_scale":100.0},"generator":{"level":2147483647}})";
    LogLines log;
    Context& context = MakeContext();
    const GData& data = context.Progress();
    EXPECT_EQ(data.GetMain().coins, 0);
    ASSERT_EQ(data.GetMain().sprintLevels.size(), 2u);
    EXPECT_EQ(data.GetMain().sprintLevels[0].modules, 3);
    EXPECT_EQ(data.GetMain().sprintLevels[1].modules, 0);
    EXPECT_EQ(data.GetSettings().sound, 1.0f);
    EXPECT_EQ(data.GetSettings().music, 0.0f);
    EXPECT_EQ(data.GetSettings().controlsScale, 8.0f);
    EXPECT_LT(data.GetGenerator().level, 2147483647);
    EXPECT_GE(data.GetGenerator().level + 1, 1) << "the shown level number does not wrap";
    for (const char* member : {"coins", "modules", "sound", "music", "controls_scale", "generator"}) {
        EXPECT_NE(log.text().find(member), std::string::npos) << member << "\n" << log.text();
    }
}

// An old save whose coins are negative (its only 0x7FFFFFFF, the coins of the big fixture, turned
// into -1000) migrates into a progress a game can reach, and that is what is saved.
TEST_F(ContextTest, MigratedValuesOutsideTheirRangeBecomeTheNearestSoundValue) {
    std::ifstream in(fs::path(GRIMVALE_FIXTURES_DIR) / "nrbf" / "big.bin", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t coins = bytes.find(std::string("\xFF\xFF\xFF\x7F", 4));
    ASSERT_NE(coins, std::string::npos);
    const int32_t negative = -1000;
    std::memcpy(bytes.data() + coins, &negative, sizeof negative);
    std::ofstream(m_folder / "Data.bin", std::ios::binary) << bytes;
    LogLines log;
    Context& context = MakeContext();
    ASSERT_TRUE(DataMigrationManager::Migrate(context));
    EXPECT_EQ(context.Progress().GetMain().coins, 0);
    EXPECT_NE(log.text().find("coins -950 -> 0"), std::string::npos) << log.text();
    EXPECT_EQ(GVData::GDataFormat::Read(*SaveUtils::ReadFile(m_folder / Context::DataPath), GData{}).GetMain().coins, 0);
}

// A process that saves in a loop, as the game saves (the kept copy first, then the new file), is
// killed at random moments. Each time both files hold one whole progress, the kept copy no newer than
// the save, and after the next start's clean-up no stray file is left. The child says when its first
// save is on the disk, and only then does the clock start: on a slow or busy machine a fixed delay can
// run out before any save finishes, and the test would prove nothing.
TEST_F(ContextTest, SaveFileSurvivesBeingKilledMidWrite) {
    std::mt19937 random(12345);
    constexpr int kKills = 200;
    constexpr int kCoinsPerRound = 1000000;
    int coinsSeen = -1;
    for (int round = 0; round < kKills; ++round) {
        int firstSaved[2];
        ASSERT_EQ(::pipe(firstSaved), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(firstSaved[0]);
            Context& context = MakeContext();
            for (int i = 0;; ++i) {
                context.Progress().GetMain().coins = round * kCoinsPerRound + i;
                if (!context.Save()) _exit(3);
                if (i == 0) {
                    if (!context.FlushSaves()) _exit(3);
                    if (::write(firstSaved[1], "s", 1) != 1 || ::close(firstSaved[1]) != 0) _exit(4);
                }
            }
        }
        ::close(firstSaved[1]);
        char saved = 0;
        const bool childSaved = ::read(firstSaved[0], &saved, 1) == 1;
        ::close(firstSaved[0]);
        if (childSaved) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(200, 3000)(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(childSaved) << "round " << round << ": the child ended before its first save, status " << status;
        auto text = SaveUtils::ReadFile(m_folder / Context::DataPath);
        ASSERT_TRUE(text.has_value());
        GData read = GVData::GDataFormat::Read(*text, GData{});  // throws if torn
        EXPECT_GE(read.GetMain().coins, round * kCoinsPerRound) << "this round's first save stands";
        EXPECT_GE(read.GetMain().coins, coinsSeen);
        coinsSeen = read.GetMain().coins;
        if (auto kept = SaveUtils::ReadFile(m_folder / Context::BackupPath)) {
            EXPECT_LE(GVData::GDataFormat::Read(*kept, GData{}).GetMain().coins, read.GetMain().coins);
        }
        Context::RemoveLeftovers();
        const std::vector<std::string> names = FolderNames(m_folder);
        for (const std::string& name : names) {
            EXPECT_TRUE(name == Context::DataPath || name == Context::BackupPath) << "round " << round << ": " << name;
        }
    }
}

}  // namespace

namespace {

// The shipped template: a sensible new game over the shipped catalogues.
// The folder goes only after the world: the context starts the analytics service, whose worker thread
// makes its file in the folder and is joined when the world tears the service down. Removing the
// folder under the running worker either fails (a file appears mid-removal) or has it made anew.
struct DataFolderForTest {
    fs::path folder;
    ~DataFolderForTest() {
        gv::DataFolder::SetOverride({});
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

TEST(ContextContentTest, ShippedTemplateIsANewGameOverItsCatalogues) {
    const DataFolderForTest scratch{fs::temp_directory_path() /
                                    ("gv-context-content-" + std::to_string(::getpid()))};
    const fs::path& folder = scratch.folder;
    fs::remove_all(folder);
    fs::create_directories(folder);
    SaveUtils::SetRoot(folder);
    gv::DataFolder::SetOverride(folder);  // the services the context starts write there too
    gv::World world;
    gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    RegisterGameComponents();
    Context* context = Context::Instance();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->gameObject().name(), "[IS: Context]");
    const GData& data = context->Progress();
    EXPECT_GT(data.GetMain().coins, 0);
    for (LevelType type : {LevelType::Sprint, LevelType::Core}) {
        const auto& items = context->GetLevelViewData(type).items;
        ASSERT_FALSE(items.empty());
        EXPECT_TRUE(data.IsLevelWasOpened(type, items.front().id)) << "the first level of each set is open";
        EXPECT_EQ(data.CurrentLevelId(type), items.front().id);
    }
    ASSERT_EQ(data.GetMain().unlockedSkin.heads.size(), 1u);
    EXPECT_EQ(context->PlayerViewData().heads.size(), 10u) << "the ten looks of the character";
}

}  // namespace
