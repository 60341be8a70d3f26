/*
 * Exercises cloud saves end to end over real files: a Context saves and loads through MyCloud,
 * which is handed a FolderCloudBackend working in a directory below the test's own folder. The
 * tests can therefore plant, spoil or inspect the stored copies directly. Answers come through
 * callbacks in later frames, so a request is followed by running frames until its callback fires
 * or a time limit passes. The last two tests leave that path and check the backend's configured
 * folder and the start-up of the whole game.
 */
#include <string>
#include <vector>

#include "engine/Platform/MainThreadQueue.h"
#include "game/GVData/Context.h"
#include "game/GVData/GDataFormat.h"
#include "game/Helpers/GameStartup.h"
#include "game/Services/Cloud/FolderCloudBackend.h"
#include "game/Services/ServicesFixture.h"
#include "game/Support/LogCapture.h"

namespace fs = std::filesystem;
using GVData::GData;

namespace {

class CloudSaveTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        m_cloud = m_folder / "synced";
        fs::create_directories(m_cloud);
        // The directory exists before the backend is built over it, and the backend's ownership
        // passes to MyCloud. Tests therefore reach the stored copies through m_cloud, not through
        // the backend.
        MyCloud::SetBackend(std::make_unique<FolderCloudBackend>(m_cloud));
    }

    // The template has to be set before Load: with no progress on the device yet, Load starts from
    // it, which is where the 50 coins and the "punk" head come from. The component belongs to an
    // object of m_world, so callers get a reference and delete nothing.
    Context& MakeContext() {
        Context* context = m_world->CreateObject("context")->AddComponent<Context>();
        GData progressTemplate;
        progressTemplate.GetMain().coins = 50;
        progressTemplate.GetMain().unlockedSkin.heads = {"punk"};
        context->SetProgressTemplate(progressTemplate);
        context->Load();
        return *context;
    }

    // Runs frames until the callback has answered; answers what it said.
    bool Answer(const std::function<void(Context::CloudCallback)>& start) {
        std::optional<bool> answer;
        bool onMainThread = false;
        // The callback writes to locals by reference, which is sound only because the function
        // stays here running frames until the answer is in.
        start([&](bool success) {
            answer = success;
            onMainThread = gv::MainThreadQueue::IsMainThread();
        });
        EXPECT_FALSE(answer.has_value()) << "answers come in a later frame, not from inside the call";
        RunUntil([&] { return answer.has_value(); }, 20);
        // The flag is set only inside the callback, so a request that never answers fails here.
        // Without this check the value_or(false) below would let a timeout pass for a refusal.
        EXPECT_TRUE(onMainThread);
        return answer.value_or(false);
    }

    fs::path m_cloud;
};

TEST_F(CloudSaveTest, ASavedCopyLoadsBackAsTheWholeProgress) {
    Context& context = MakeContext();
    // The template's 50 coins plus 949 make the 999 looked for in the device file below.
    context.Progress().AddCoins(949);  // 999
    context.Progress().GetMain().unlockedSkin.heads.push_back("crown");
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G'};
    ASSERT_TRUE(Answer([&](auto done) { context.SaveToCloud("slot 1", png, done); }));
    EXPECT_TRUE(fs::exists(m_cloud / "slot 1.save"));
    EXPECT_EQ(fs::file_size(m_cloud / "slot 1.png"), png.size());
    // The device file is read with an empty GData beside it rather than the template, so the 999
    // can only have come from the file.
    EXPECT_EQ(GVData::GDataFormat::Read(*SaveUtils::ReadFile(m_folder / Context::DataPath), GData{}).GetMain().coins, 999)
        << "the progress is saved on the device first";

    // A copy by value, taken before the live progress is spoiled. Without the two changes that
    // follow, a load that did nothing would still compare equal.
    const GData saved = context.Progress();
    context.Progress().GetMain().coins = 1;
    context.Progress().GetMain().unlockedSkin.heads.clear();
    ASSERT_TRUE(Answer([&](auto done) { context.LoadFromCloud("slot 1", done); }));
    EXPECT_EQ(context.Progress(), saved);

    // A copy written elsewhere with fewer members is a whole progress: the template does not fill it in.
    WriteFile(m_cloud / "sparse.save", R"({"main": {"coins": 7}})");
    ASSERT_TRUE(Answer([&](auto done) { context.LoadFromCloud("sparse", done); }));
    EXPECT_EQ(context.Progress().GetMain().coins, 7);
    // The template holds the head "punk", so an empty list shows that loading a copy does not
    // merge it with the template.
    EXPECT_TRUE(context.Progress().GetMain().unlockedSkin.heads.empty());
}

TEST_F(CloudSaveTest, ACopyThatCannotBeUsedLeavesTheProgressAlone) {
    Context& context = MakeContext();
    context.Progress().AddCoins(10);
    const GData before = context.Progress();
    LogCapture log;
    // The contents fail at different depths: text that is not JSON, an object whose coins have the
    // wrong type, valid JSON that is not an object, and a file with nothing in it.
    for (const char* contents : {"not json", R"({"main": {"coins": "many"}})", "[1, 2]", ""}) {
        WriteFile(m_cloud / "bad.save", contents);
        EXPECT_FALSE(Answer([&](auto done) { context.LoadFromCloud("bad", done); })) << contents;
        EXPECT_EQ(context.Progress(), before) << contents;
    }
    EXPECT_FALSE(Answer([&](auto done) { context.LoadFromCloud("missing", done); }));
    EXPECT_EQ(context.Progress(), before);
    // Four unusable contents and one missing copy make five lines, one for each refusal.
    ASSERT_EQ(log.lines().size(), 5u) << "every refusal says why";
    EXPECT_EQ(log.lines()[0].second.find("Context::the cloud save bad was not loaded"), 0u) << log.lines()[0].second;
}

TEST_F(CloudSaveTest, WithoutASignedInUserNothingHappens) {
    Context& context = MakeContext();
    MyCloud::SignOut();
    EXPECT_FALSE(MyCloud::authenticated());
    bool called = false;
    context.SaveToCloud("slot", {}, [&](bool) { called = true; });
    context.LoadFromCloud("slot", [&](bool) { called = true; });
    // The callback is expected to stay silent, so there is nothing to wait for; half a second of
    // frames gives a late answer the chance to show itself.
    RunFor(0.5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(fs::exists(m_cloud / "slot.save"));
    // The device file is missing too: without a user SaveToCloud stops before its local save, not
    // just before the upload.
    EXPECT_FALSE(fs::exists(m_folder / Context::DataPath));

    Restart();  // signing out is remembered
    // A restart begins with fresh services, so the backend is installed again over the same
    // folder. The user stays signed out until SignIn has answered.
    MyCloud::SetBackend(std::make_unique<FolderCloudBackend>(m_cloud));
    EXPECT_FALSE(MyCloud::authenticated());
    std::optional<bool> signedIn;
    MyCloud::SignIn([&](bool success) { signedIn = success; });
    RunUntil([&] { return signedIn.has_value(); }, 5);
    EXPECT_TRUE(*signedIn);
    EXPECT_TRUE(MyCloud::authenticated());
}

TEST_F(CloudSaveTest, SaveNamesStayInsideTheFolderAndThePickerOffersTheNewest) {
    // Every name is refused through the callback with false, not by silence. Both slash directions
    // are tried, so the rule does not depend on which one the platform uses as a separator.
    for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b", "line\nbreak"}) {
        std::optional<bool> saved;
        MyCloud::Save(name, {'x'}, {}, "", TimeSpan{}, [&](bool success) { saved = success; });
        RunUntil([&] { return saved.has_value(); }, 5);
        EXPECT_FALSE(*saved) << name;
    }
    // m_cloud lies directly below m_folder, so "../escape" would have ended up exactly here.
    EXPECT_FALSE(fs::exists(m_folder / "escape.save"));

    auto pick = [&](bool allowCreateNew) {
        std::optional<std::pair<bool, std::string>> picked;
        MyCloud::ShowSelectUI(allowCreateNew, false, [&](bool ok, std::string name) { picked.emplace(ok, name); });
        RunUntil([&] { return picked.has_value(); }, 5);
        return *picked;
    };
    // With no saves the picker fails with an empty name, unless creating is allowed; then it
    // succeeds with the default name.
    EXPECT_EQ(pick(false), std::make_pair(false, std::string()));
    EXPECT_EQ(pick(true), std::make_pair(true, std::string(FolderCloudBackend::kDefaultSaveName)));
    WriteFile(m_cloud / "older.save", "{}");
    WriteFile(m_cloud / "newer.save", "{}");
    // Two files written back to back can carry the same time on a coarse clock, so one is moved an
    // hour into the past to make the order certain.
    fs::last_write_time(m_cloud / "older.save", fs::last_write_time(m_cloud / "newer.save") - std::chrono::hours(1));
    EXPECT_EQ(pick(false), std::make_pair(true, std::string("newer")));
}

TEST_F(CloudSaveTest, TheListHoldsTheCompleteSavesNewestFirstWithTheirTimes) {
    auto list = [&] {
        std::optional<std::pair<bool, std::vector<CloudSaveInfo>>> listed;
        MyCloud::ListSaves([&](bool ok, std::vector<CloudSaveInfo> saves) { listed.emplace(ok, std::move(saves)); });
        RunUntil([&] { return listed.has_value(); }, 5);
        return *listed;
    };
    EXPECT_EQ(list(), std::make_pair(true, std::vector<CloudSaveInfo>{}));
    WriteFile(m_cloud / "morning.save", "{}");
    WriteFile(m_cloud / "morning.meta.json", R"({"savedAt":"2026-01-02T08:00:00Z"})");
    WriteFile(m_cloud / "evening.save", "{}");
    WriteFile(m_cloud / "evening.meta.json", R"({"savedAt":"2026-01-02T20:00:00Z"})");
    WriteFile(m_cloud / "unstamped.save", "{}");
    WriteFile(m_cloud / "unstamped.meta.json", "not json");
    WriteFile(m_cloud / "torn.png", "");  // a save whose data never arrived is not a save
    // The order follows the savedAt stamps, not the order of writing: "morning" was written before
    // "evening" but comes after it. A save with unreadable metadata is still listed, with an empty
    // time and in last place, although its file was written last of the three.
    EXPECT_EQ(list(), std::make_pair(true, std::vector<CloudSaveInfo>{{"evening", "2026-01-02T20:00:00Z"},
                                                                       {"morning", "2026-01-02T08:00:00Z"},
                                                                       {"unstamped", ""}}));
    MyCloud::SignOut();
    EXPECT_FALSE(list().first) << "nothing to list without a signed-in user";
}

TEST_F(CloudSaveTest, TheConfiguredFolderDefaultsToCloudInTheDataFolder) {
    // SetUp installed a backend over "synced", yet the answer is "cloud": the configured folder
    // comes from the settings and the data folder, not from the backend in use.
    EXPECT_EQ(FolderCloudBackend::ConfiguredFolder(), m_folder / "cloud");
    gv::Settings::Shared().SetString(FolderCloudBackend::kFolderSettingKey, (m_folder / "elsewhere").string());
    EXPECT_EQ(FolderCloudBackend::ConfiguredFolder(), m_folder / "elsewhere");
}

TEST_F(CloudSaveTest, TheGameStartUpReadsTheProgressAndStartsAnalyticsAndAdvertising) {
    Context* context = GameStartup::Run();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(MyAnalytics::Instance(), nullptr);
    // The dependency check may still be running when Run returns, so it is joined before readiness
    // is asked for. Advertising is checked only after a frame has run.
    MyAnalytics::Instance()->JoinDependencyCheck();
    EXPECT_TRUE(MyAnalytics::IsReady());
    m_world->Frame(0.1f);
    EXPECT_TRUE(Ads::AdvertisementController::IsInitialized());
}

}  // namespace
