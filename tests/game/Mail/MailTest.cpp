/*
 * Checks the mailbox that carries values from one scene to another. A package is stored under a
 * scene name and a key, is read with a fallback that also sets the expected type, and is dropped
 * when the scene it is addressed to unloads. Calls that name no scene mean the active one. The
 * fixture writes five empty scenes, so the tests drive the mailbox just by loading one after
 * another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TempAssets.h"
#include "game/Mail/Mail.h"
#include "game/Support/LogCapture.h"

namespace {

struct MapData {
    std::string name;
    std::vector<int> cells;
};

class MailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One test destroys the mailbox, after which Mail makes no other; this keeps the tests
        // independent of their order.
        Mail::ResetAfterShutdown();
        for (const char* scene : {"Menu", "Game", "Generator", "PostLevel", "MapTest"}) {
            assets.Write(std::string("scenes/") + scene + ".json",
                         std::string(R"({"name": ")") + scene + R"(", "version": 1, "objects": []})");
        }
        Load("Menu");
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void Load(const char* scene) { ASSERT_TRUE(world.scenes().LoadSceneNow(scene)); }

    // Declared before the world so that it is destroyed after it.
    TempAssets assets;
    gv::World world;
};

TEST_F(MailTest, APackageTravelsToItsSceneAndGoesWhenThatSceneUnloads) {
    Mail::AddPackage("Game", "LevelNumber", 7);
    Mail::AddPackage("Game", "isGenerator", true);
    Load("Game");
    EXPECT_EQ(Mail::GetPackage("LevelNumber", 0), 7) << "unloading the sender's scene must not touch it";
    EXPECT_TRUE(Mail::GetPackage("isGenerator", false));

    // Loading PostLevel unloads Game, and that takes Game's packages with it.
    Load("PostLevel");
    EXPECT_FALSE(Mail::HasPackage("Game", "LevelNumber"));
    EXPECT_EQ(Mail::GetPackage("Game", "LevelNumber", -1), -1);
}

TEST_F(MailTest, PostingTwiceKeepsTheSecondValue) {
    Mail::AddPackage("PostLevel", "Coins", 3);
    Mail::AddPackage("PostLevel", "Coins", 5);
    EXPECT_EQ(Mail::GetPackage("PostLevel", "Coins", 0), 5);
}

TEST_F(MailTest, APackageForASceneNeverLoadedStaysUntilThatSceneUnloads) {
    Mail::AddPackage("MapTest", "MapName", "cave");
    // Four loads and unloads, none of them of MapTest, must leave its package alone.
    for (const char* scene : {"Game", "Generator", "PostLevel", "Menu"}) Load(scene);
    EXPECT_EQ(Mail::GetPackage("MapTest", "MapName", ""), "cave");
    Load("MapTest");
    EXPECT_TRUE(Mail::HasPackage("MapName")) << "readable for the whole life of its scene";
    Load("Menu");
    EXPECT_FALSE(Mail::HasPackage("MapTest", "MapName"));
}

TEST_F(MailTest, EveryValueKindReadsBackAsStored) {
    auto map = std::make_shared<MapData>(MapData{"tower", {1, 2, 3}});
    Mail::AddPackage("PostLevel", "Time", TimeSpanFromSeconds(83.5));
    Mail::AddPackage("PostLevel", "MapAsset", map);
    // "temp" is not one of the fixture's scenes: a package can be addressed to a name without a
    // scene.
    Mail::AddPackage("temp", "Name", std::string("level 3"));

    // A TimeSpan counts ticks of 100 ns: 83.5 s × 10,000,000 = 835,000,000.
    EXPECT_EQ(Mail::GetPackage("PostLevel", "Time", TimeSpan{}), TimeSpan{835'000'000});
    EXPECT_EQ(Mail::GetPackage("PostLevel", "MapAsset", std::shared_ptr<MapData>())->name, "tower");
    EXPECT_EQ(Mail::GetPackage("temp", "Name", ""), "level 3");
    EXPECT_EQ(Mail::GetPackage("Nowhere", "Name", "none"), "none");
}

TEST_F(MailTest, ReadingAsAnotherTypeLogsAndAnswersTheFallback) {
    LogCapture log;
    Mail::AddPackage("Game", "LevelNumber", "7");
    // The stored "7" is text and the fallback is an int; nothing is converted, so the fallback
    // comes back.
    EXPECT_EQ(Mail::GetPackage("Game", "LevelNumber", 0), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].second, "Mail::the package LevelNumber for Game holds another type: \"7\"");
}

TEST_F(MailTest, TheMailboxIsAnObjectThatSurvivesLoadsUntilShutdown) {
    Mail::AddPackage("Game", "LevelNumber", 1);
    gv::GameObject* box = world.FindObjectByName("[S: Mail]");
    ASSERT_NE(box, nullptr);
    Load("Game");
    EXPECT_EQ(world.FindObjectByName("[S: Mail]"), box) << "the mailbox survives scene loads";
    EXPECT_EQ(box->GetComponent<Mail>(), Mail::Instance());

    // Destroyed at once, without waiting for a frame, so the checks below already see it gone.
    world.DestroyImmediate(box);
    EXPECT_EQ(Mail::Instance(), nullptr) << "no mailbox is made again once it was destroyed";
    // With no mailbox left the package is dropped, and the read below answers its fallback.
    Mail::AddPackage("Game", "LevelNumber", 2);
    EXPECT_EQ(Mail::GetPackage("Game", "LevelNumber", -1), -1);
    EXPECT_EQ(world.FindObjectByName("[S: Mail]"), nullptr);
    Load("Menu");  // the destroyed mailbox no longer listens
}

}  // namespace
