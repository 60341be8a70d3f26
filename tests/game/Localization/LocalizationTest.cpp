/*
 * Checks two separate sources of translated text and the components that show them: JSON trees
 * read by dotted key paths through LocalizationManager, and CSV tables read by flat keys through
 * LocalizationService. Fixture tests write their own tables into a temporary assets folder and
 * pick a language through the "localization" setting. Both must be in place before the manager or
 * service is first used after a reset. The component tests then run a frame to show the first
 * text, and switch the language to see it follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Settings.h"
#include "game/Localization/Localization.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Localization/LocalizationService.h"
#include "game/Localization/LocalizationText.h"
#include "game/Localization/LocalizationTextMesh.h"
#include "game/Localization/UILocalization.h"
#include "engine/UI/Text.h"
#include "engine/Render/TextMesh.h"
#include "game/Support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// One root node, "menu", with two children. "help" has no "nodes" field, so parsing this also
// covers a leaf that leaves it out.
const char* kEnglish = R"({"language":10,"nodes":[{"key":"menu","value":"Menu","nodes":[)"
                       R"({"key":"play","value":"Play","nodes":[]},{"key":"help","value":"Help"}]}]})";

// A temporary assets root with only the tables a test writes, and a fresh data folder.
class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time out of each other's folders;
        // the removal below clears what an earlier run with the same id may have left.
        m_root = fs::temp_directory_path() / ("gv-loc-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "assets" / "Localization");
        m_previousRoot = gv::Resources::Root();
        gv::Resources::SetRoot(m_root / "assets");
        gv::DataFolder::SetOverride(m_root / "data");
        // Reset after the data folder has moved, so that the test does not go on with settings
        // held from the previous folder.
        gv::Settings::ResetShared();
        LocalizationManager::ResetAfterShutdown();
    }
    void TearDown() override {
        gv::Resources::SetRoot(m_previousRoot);
        gv::DataFolder::SetOverride({});
        gv::Settings::ResetShared();
        fs::remove_all(m_root);
    }
    void WriteTable(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed before this returns and can
        // be read at once.
        std::ofstream(m_root / "assets" / "Localization" / name) << text;
    }

    fs::path m_root;
    fs::path m_previousRoot;
    // As a member it is destroyed after TearDown, when the temporary folder is already gone and
    // the old root is back.
    gv::World m_world;
};

TEST(LocalizationTableTest, KeyPathsFindNodesAndNameTheMissingSegment) {
    Localization table = Localization::Parse(kEnglish);
    EXPECT_EQ(table.GetTextByKey("menu.play"), "Play");
    EXPECT_EQ(table.GetTextByKey("menu"), "Menu") << "a node with children answers its own value";
    LogCapture log;
    // A failed lookup answers a text naming the first segment that was not found: "menu.quit" gets
    // past "menu" and fails at "quit", while "Menu.play" fails at once.
    EXPECT_EQ(table.GetTextByKey("menu.quit"), "Node 'quit' not found!");
    EXPECT_EQ(table.GetTextByKey("Menu.play"), "Node 'Menu' not found!") << "keys are case-sensitive";
    // One line for each of the two failed lookups. The count is taken before the node lookups
    // below, so it says nothing of what those log.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].second, "Localization::LocalizationManager::Node 'quit' not found!");
    EXPECT_EQ(table.GetNodeByKey("menu.nope"), nullptr);
    // The last segment is left out of the search: "menu.anything" answers the children of "menu",
    // which are "play" and "help", though "anything" does not exist. With "nope.anything" the
    // parent itself is missing, so the answer is null.
    EXPECT_EQ(table.GetAvailableNodesByKey("menu.anything")->size(), 2u);
    EXPECT_EQ(table.GetAvailableNodesByKey("nope.anything"), nullptr);
    EXPECT_THROW(Localization::Parse("{\"nodes\":7}"), std::runtime_error);
}

TEST_F(LocalizationFixture, MissingTableFallsBackToEnglishAndStoresIt) {
    WriteTable("English.json", kEnglish);
    // German is a known language without a table here. In that case the fallback also overwrites
    // the setting, unlike an unknown name, which stays stored.
    gv::Settings::Shared().SetString("localization", "German");
    LogCapture log;
    LocalizationManager* manager = LocalizationManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Language(), gv::SystemLanguage::English);
    EXPECT_EQ(gv::Settings::Shared().GetString("localization"), "English");
    EXPECT_EQ(manager->GetTextByKey("menu.play"), "Play");
    EXPECT_EQ(log.Texts().back(), "LocalizationManager::LocalizationManager::LocalizationAsset not found!");
}

TEST_F(LocalizationFixture, UnknownStoredNameSelectsEnglishWithoutChangingIt) {
    WriteTable("English.json", kEnglish);
    // The root "language" and the "value" of "menu" are left out; the table still loads and its
    // "play" is found.
    WriteTable("Russian.json", R"({"nodes":[{"key":"menu","nodes":[{"key":"play","value":"Играть"}]}]})");
    gv::Settings::Shared().SetString("localization", "Klingon");
    LocalizationManager* manager = LocalizationManager::Instance();
    EXPECT_EQ(manager->Language(), gv::SystemLanguage::English);
    EXPECT_EQ(gv::Settings::Shared().GetString("localization"), "Klingon");

    int changes = 0;
    manager->LocalizationChanged().Subscribe([&] { ++changes; });
    EXPECT_TRUE(manager->SetLanguageByName("Russian"));
    EXPECT_FALSE(manager->SetLanguageByName("Elvish"));
    // Two calls but one change: a refused name does not notify the listeners.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->GetTextByKey("menu.play"), "Играть");
}

TEST(LocalizationServiceTest, CsvRowsSplitLikeTheTableFormat) {
    using Tarn::Localization::LocalizationService;
    struct Case {
        const char* row;
        std::vector<std::string> cells;
    };
    // Quotes protect commas, and a doubled quote inside them stands for one. The less obvious
    // rows: a trailing carriage return ends the cell "text" and adds an empty third one, and a
    // quote that is never closed stays in the cell as an ordinary character.
    for (const Case& c : std::vector<Case>{
             {"key,text", {"key", "text"}},
             {"a,,b", {"a", "", "b"}},
             {R"(k,"one, two")", {"k", "one, two"}},
             {R"(k,"say ""hi""")", {"k", R"(say "hi")"}},
             {"k,text\r", {"k", "text", ""}},
             {R"(k,"open)", {"k", "\"open"}},
         }) {
        EXPECT_EQ(LocalizationService::SplitRow(c.row), c.cells) << c.row;
    }
}

TEST_F(LocalizationFixture, ServiceLooksUpKeysAndReportsDuplicates) {
    using Tarn::Localization::LocalizationService;
    LocalizationService* service = LocalizationService::Instance();
    // Starts after Instance(), so that messages from creating the service are not counted below.
    LogCapture log;
    // The first row is the header. The doubled backslash puts a backslash and an "n" in the table,
    // not a line break, and the service hands them back unchanged.
    service->LoadTable("key,English\ntext_saved,Saved\ntext_saved,Again\n,orphan\nmulti,Line1\\nLine2\n");
    EXPECT_EQ(service->GetTextByKey("text_saved"), "Saved");
    EXPECT_EQ(service->GetTextByKey("multi"), "Line1\\nLine2");
    EXPECT_EQ(service->GetTextByKey("missing"), "[ERROR KEY missing]");
    EXPECT_EQ(service->GetTextByKey(""), "[EMPTY]");
    // Only the repeated key is logged, and its first value stays. The row without a key and the
    // failed lookups add no line.
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Tarn.Localization.LocalizationService::Key text_saved already exist");
}

TEST_F(LocalizationFixture, TextMeshShowsItsKeyAndFollowsTheLanguage) {
    WriteTable("English.json", kEnglish);
    WriteTable("Russian.json", R"({"nodes":[{"key":"menu","nodes":[{"key":"play","value":"Играть"}]}]})");
    gv::Settings::Shared().SetString("localization", "English");
    gv::GameObject* sign = m_world.CreateObject("sign");
    auto* text = sign->AddComponent<gv::TextMesh>();
    sign->AddComponent<LocalizationTextMesh>()->SetKey("menu.play");
    m_world.Frame(0.02f);
    EXPECT_EQ(text->text(), "Play");
    LocalizationManager::Instance()->SetLanguageByName("Russian");
    // No frame runs between the switch and this check: the change notification itself updates the
    // text.
    EXPECT_EQ(text->text(), "Играть");
    m_world.Destroy(sign);
    // Destroy takes effect during a frame; without this one the component could still be
    // subscribed when the listeners are counted.
    m_world.Frame(0.02f);
    LocalizationManager::Instance()->LoadDefault();  // the destroyed text unsubscribed: nothing to reach
    EXPECT_EQ(LocalizationManager::Instance()->LocalizationChanged().listenerCount(), 0u);
}

TEST_F(LocalizationFixture, InterfaceTextShowsItsKeyAndFollowsTheLanguage) {
    WriteTable("English.json", kEnglish);
    WriteTable("Russian.json", R"({"nodes":[{"key":"menu","nodes":[{"key":"play","value":"Играть"}]}]})");
    gv::Settings::Shared().SetString("localization", "English");
    gv::GameObject* label = m_world.CreateObject("label");
    auto* text = label->AddComponent<gv::Text>();
    label->AddComponent<LocalizationText>()->SetKey("menu.play");
    m_world.Frame(0.02f);
    EXPECT_EQ(text->text, "Play");
    LocalizationManager::Instance()->SetLanguageByName("Russian");
    // As with the mesh, the label has to follow within the SetLanguageByName call, without another
    // frame.
    EXPECT_EQ(text->text, "Играть");
}

TEST_F(LocalizationFixture, TableTextBreaksLinesAndShowsMissingKeysInRed) {
    using Tarn::Localization::LocalizationService;
    using Tarn::Localization::UILocalization;
    WriteTable("English.csv", "key,text\ntwo_lines,Line1\\nLine2\nplain,Saved\n");
    gv::Settings::Shared().SetString("localization", "English");
    // The fixture resets only the manager. The service may still hold a table from an earlier
    // test, so it is reset here to read English.csv.
    LocalizationService::ResetAfterShutdown();
    struct Case {
        const char* key;
        const char* shown;
        bool red;
    };
    const Case cases[] = {
        {"two_lines", "Line1\nLine2", false},
        {"plain", "Saved", false},
        {"absent", "[ERROR KEY absent]", true},
        {"", "[EMPTY]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        gv::GameObject* object = m_world.CreateObject("message");
        auto* widget = object->AddComponent<gv::Text>();
        // Both kinds of text sit on one object, and a single UILocalization has to fill them both.
        auto* mesh = object->AddComponent<gv::TextMesh>();
        object->AddComponent<UILocalization>()->SetKey(c.key);
        m_world.Frame(0.02f);  // the first text loads the table
        EXPECT_EQ(widget->text, c.shown);
        EXPECT_EQ(mesh->text(), c.shown);
        // Compared with the flag so that it works both ways: a found key must not be red, and a
        // missing one must be.
        EXPECT_EQ(widget->color == UILocalization::kErrorColor, c.red);
        m_world.Destroy(object);
    }
    // Each object destroyed in the loop goes in the next round's frame; the last one needs this
    // extra frame before the listeners are counted.
    m_world.Frame(0.02f);
    EXPECT_EQ(LocalizationService::Instance()->OnChangeLocalization().listenerCount(), 0u);
}

}  // namespace
