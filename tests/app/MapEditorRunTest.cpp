// The map editor played as a player plays it: the real game, headless, driven only by touches and
// clicks of an input script, with its maps in a throwaway data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

struct Point {
    int x, y;
};

// The editor's controls, by the labels the player sees (English) or their object names.
constexpr const char* kMode = "Edit";  // the mode switch, while viewing
constexpr const char* kUndo = "Undo";
constexpr const char* kRedo = "Redo";
constexpr const char* kSave = "Save";
constexpr const char* kPlay = "Play";
constexpr const char* kGroundLayer = "Ground";
constexpr const char* kEnvironmentLayer = "Things";

// The editor's view at its start: centred on (12, 7), 7 units above and below.
Point Cell(int x, int y) {
    const double pixelsPerUnit = 1080.0 / 14.0;
    return {static_cast<int>(std::lround(960 + (x + 0.5 - 12) * pixelsPerUnit)),
            static_cast<int>(std::lround(540 - (y + 0.5 - 7) * pixelsPerUnit))};
}

class Script {
public:
    // Taps the first control shown with that label or name.
    Script& Click(const char* label, int wait = 3) {
        m_text << m_frame << " tap " << label << "\n";
        m_frame += wait;
        return *this;
    }
    Script& Click(Point p, int wait = 3) {
        m_text << m_frame << " click " << p.x << " " << p.y << "\n";
        m_frame += wait;
        return *this;
    }
    // A finger dragged over the cells of a row; the press alone paints nothing, so it lands a little
    // off the first cell's centre and the first move paints it.
    Script& Stroke(int fromX, int toX, int y) {
        const Point start = Cell(fromX, y);
        m_text << m_frame++ << " touch down 1 " << start.x - 20 << " " << start.y << "\n";
        for (int x = fromX; fromX <= toX ? x <= toX : x >= toX; x += fromX <= toX ? 1 : -1) {
            const Point p = Cell(x, y);
            m_text << m_frame++ << " touch move 1 " << p.x << " " << p.y << "\n";
        }
        const Point end = Cell(toX, y);
        m_text << m_frame++ << " touch up 1 " << end.x << " " << end.y << "\n";
        m_frame += 2;
        return *this;
    }
    Script& Line(const std::string& event) {
        m_text << m_frame << " " << event << "\n";
        return *this;
    }
    Script& Wait(int frames) {
        m_frame += frames;
        return *this;
    }
    // Into drawing mode, ground layer.
    static Script Drawing() {
        Script script;
        script.Wait(2).Click(kMode);
        return script;
    }
    // Entrance and exit on the ground of a floor stroke.
    Script& PlayableRoom() {
        Stroke(3, 20, 2);
        Click(kEnvironmentLayer).Click("Entrance").Click(Cell(5, 3));
        Click("Exit").Click(Cell(18, 3)).Click(kGroundLayer);
        return *this;
    }
    int frame() const { return m_frame; }
    std::string text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    int m_frame = 0;
};

class MapEditorRunTest : public ::testing::Test {
protected:
    fs::path MapFile(const std::string& name) const { return folder / "data" / "Maps\\" / (name + ".map"); }

    // Runs the editor on Maps\NAME.map; answers the report's lines.
    std::vector<nlohmann::json> Run(const std::string& map, const Script& script, int frames) {
        const fs::path input = folder / "input.txt";
        std::ofstream(input) << script.text();
        const fs::path out = folder / "out.txt";
        const std::string arguments = "--headless --fixed-dt 0.0166667 --data-dir '" + (folder / "data").string() +
                                      "' --scene MapEditor --mail 'MapPath=Maps\\/" + map + ".map' --frames " +
                                      std::to_string(frames) + " --input '" + input.string() + "'";
        EXPECT_EQ(gv::test::RunGrimvale(arguments, out, folder / "err.txt"), 0) << gv::test::ReadAll(folder / "err.txt");
        std::vector<nlohmann::json> lines;
        std::istringstream text(gv::test::ReadAll(out));
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Runs the game from its start, as a player opens it.
    std::vector<nlohmann::json> RunFromStart(const Script& script, int frames, const std::string& data = "data") {
        const fs::path input = folder / "input.txt";
        std::ofstream(input) << script.text();
        const fs::path out = folder / "out.txt";
        const std::string arguments = "--headless --fixed-dt 0.0166667 --data-dir '" + (folder / data).string() +
                                      "' --frames " + std::to_string(frames) + " --input '" + input.string() + "'";
        EXPECT_EQ(gv::test::RunGrimvale(arguments, out, folder / "err.txt"), 0) << gv::test::ReadAll(folder / "err.txt");
        std::vector<nlohmann::json> lines;
        std::istringstream text(gv::test::ReadAll(out));
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The names of the interface elements a "ui" line listed at that frame.
    static std::vector<std::string> Shown(const std::vector<nlohmann::json>& lines, int frame) {
        std::vector<std::string> names;
        for (const auto& line : lines)
            if (line.contains("ui") && line["frame"] == frame)
                for (const auto& element : line["ui"]) names.push_back(element["name"]);
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static std::vector<std::string> Scenes(const std::vector<nlohmann::json>& lines) {
        std::vector<std::string> scenes;
        for (const auto& line : lines)
            if (line.contains("scene") && !line.contains("end")) scenes.push_back(line["scene"]);
        return scenes;
    }
    static bool Raised(const std::vector<nlohmann::json>& lines, const std::string& event) {
        for (const auto& line : lines)
            if (line.value("event", "") == event) return true;
        return false;
    }
    // The words of one layer of a saved map, by cell.
    static uint32_t WordAt(const nlohmann::json& map, const std::string& layer, int x, int y) {
        for (const auto& entry : map["tilemapGroupData"]) {
            if (entry["name"] != layer) continue;
            const int minX = entry["minX"], minY = entry["minY"], maxX = entry["maxX"], maxY = entry["maxY"];
            if (x < minX || x > maxX || y < minY || y > maxY) return 0xFFFFFFFFu;
            return entry["tiles"][static_cast<size_t>((y - minY) * (maxX - minX + 1) + (x - minX))];
        }
        return 0xFFFFFFFFu;
    }

    gv::test::TemporaryFolder folder;
};

// The whole road a player takes, by taps, touches, clicks and typed text only: from the main menu a
// new map "mine" is painted with ground, an entrance and an exit, saved, left to the list, opened
// again from it, and test-played from its entrance; the pause dialog's home returns to the editor.
TEST_F(MapEditorRunTest, FromTheMenuANewMapIsPaintedListedReopenedAndTestPlayedBackToTheEditor) {
    Script script;
    script.Wait(40).Line("tap Yes").Wait(30);  // the first-start question
    script.Line("tap Editor").Wait(20);
    script.Line("tap Name").Wait(2).Line("text Mine").Wait(2).Line("tap Edit").Wait(50);
    script.Line("tap Edit").Wait(3);  // into drawing mode, on the ground layer
    script.Stroke(3, 20, 2);
    script.Line("tap Things").Wait(3).Line("tap Entrance").Wait(3).Click(Cell(5, 3));
    script.Line("tap Exit").Wait(3).Click(Cell(18, 3));
    script.Line("tap Save").Wait(3).Line("tap Menu").Wait(20).Line("tap Save and leave").Wait(50);
    script.Line("tap Editor").Wait(20);
    const int listed = script.frame();
    script.Line("ui").Wait(1).Line("tap mine").Wait(3).Line("tap Edit").Wait(50);
    // Saved again right after reopening: the file holds what the reopened map showed.
    script.Line("tap Save").Wait(3).Line("tap Play").Wait(90);
    const int playing = script.frame();
    script.Line("ui").Wait(1).Line("key down Escape").Wait(1).Line("key up Escape").Wait(20);
    script.Line("tap Menu").Wait(60);
    const auto lines = RunFromStart(script, script.frame());

    EXPECT_EQ(Scenes(lines), (std::vector<std::string>{"SceneLoader", "Menu", "SceneLoader", "MapEditor", "SceneLoader",
                                                        "Menu", "SceneLoader", "MapEditor", "SceneLoader", "MapTest",
                                                        "SceneLoader", "MapEditor"}));
    // Typed with a capital, saved in lower case in the maps folder, and listed.
    ASSERT_TRUE(fs::exists(MapFile("mine")));
    EXPECT_TRUE(Has(Shown(lines, listed), "mine"));
    const nlohmann::json map = nlohmann::json::parse(gv::test::ReadAll(MapFile("mine")));
    for (int x = 3; x <= 20; ++x) EXPECT_EQ(WordAt(map, "Ground", x, 2), (1u << 16) | 0xFFFFu) << x;
    EXPECT_EQ(WordAt(map, "Environment", 5, 3), (15u << 16) | 15u);
    EXPECT_EQ(WordAt(map, "Environment", 18, 3), (16u << 16) | 16u);
    EXPECT_TRUE(Raised(lines, "OnPlayerRespawned"));
    EXPECT_TRUE(Raised(lines, "OnLevelEnded"));
    EXPECT_TRUE(Has(Shown(lines, playing), "Pause")) << "test play has the level's overlay";

    // The same road stopped during the test play: the character stands at the entrance.
    const auto atTest = RunFromStart(script, playing, "again");
    const nlohmann::json& end = atTest.back();
    EXPECT_EQ(end["scene"], "MapTest");
    ASSERT_TRUE(end["player"].is_object());
    EXPECT_NEAR(end["player"]["x"].get<double>(), 5.5, 0.05);
    EXPECT_NEAR(end["player"]["y"].get<double>(), 3.0, 0.1);
}

TEST_F(MapEditorRunTest, AMapPaintedByTouchesIsSavedReopenedCellForCellAndTestPlayedFromItsEntrance) {
    Script paint = Script::Drawing();
    paint.PlayableRoom().Click(kSave);
    const auto painted = Run("mine", paint, paint.frame() + 5);
    EXPECT_EQ(Scenes(painted), std::vector<std::string>{"MapEditor"});
    ASSERT_TRUE(fs::exists(MapFile("mine")));
    const std::string saved = gv::test::ReadAll(MapFile("mine"));
    const nlohmann::json map = nlohmann::json::parse(saved);
    const uint32_t ground = (1u << 16) | 0xFFFFu;
    for (int x = 3; x <= 20; ++x) EXPECT_EQ(WordAt(map, "Ground", x, 2), ground) << x;
    EXPECT_EQ(WordAt(map, "Ground", 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(WordAt(map, "Environment", 5, 3), (15u << 16) | 15u);
    EXPECT_EQ(WordAt(map, "Environment", 18, 3), (16u << 16) | 16u);

    // Opened again and saved at once: the same cells, word for word.
    Script reopen;
    reopen.Wait(3).Click(kSave);
    Run("mine", reopen, reopen.frame() + 3);
    EXPECT_EQ(gv::test::ReadAll(MapFile("mine")), saved);

    // Test play creates the character at the entrance.
    Script play;
    play.Wait(3).Click(kPlay);
    const auto playing = Run("mine", play, 150);
    EXPECT_EQ(Scenes(playing), (std::vector<std::string>{"MapEditor", "SceneLoader", "MapTest"}));
    EXPECT_TRUE(Raised(playing, "OnPlayerRespawned"));
    const nlohmann::json& end = playing.back();
    ASSERT_TRUE(end["player"].is_object());
    EXPECT_NEAR(end["player"]["x"].get<double>(), 5.5, 0.05);
    EXPECT_NEAR(end["player"]["y"].get<double>(), 3.0, 0.1);

    // Reaching the exit ends the test and goes back to the editor on the same map.
    play.Wait(30).Line("axis Horizontal 1");
    const auto finished = Run("mine", play, 420);
    EXPECT_EQ(Scenes(finished), (std::vector<std::string>{"MapEditor", "SceneLoader", "MapTest", "SceneLoader", "MapEditor"}));
    EXPECT_TRUE(Raised(finished, "OnLevelEnded"));
    EXPECT_EQ(gv::test::ReadAll(MapFile("mine")), saved);
}

TEST_F(MapEditorRunTest, UndoAfterTenStrokesByButtonGivesBackTheMapAndRedoGivesBackTheStrokes) {
    Script base = Script::Drawing();
    base.PlayableRoom().Click(kSave);
    Run("undo", base, base.frame() + 3);
    const std::string before = gv::test::ReadAll(MapFile("undo"));

    auto tenStrokes = [](Script& script) {
        for (int i = 0; i < 10; ++i) script.Stroke(6 + i % 5, 9 + i % 5, 4 + i);
    };
    Script undo = Script::Drawing();
    tenStrokes(undo);
    for (int i = 0; i < 10; ++i) undo.Click(kUndo);
    undo.Click(kSave);
    Run("undo", undo, undo.frame() + 3);
    EXPECT_EQ(gv::test::ReadAll(MapFile("undo")), before);

    Script redo = Script::Drawing();
    tenStrokes(redo);
    for (int i = 0; i < 10; ++i) redo.Click(kUndo);
    for (int i = 0; i < 10; ++i) redo.Click(kRedo);
    redo.Click(kSave);
    Run("undo", redo, redo.frame() + 3);
    const std::string redone = gv::test::ReadAll(MapFile("undo"));

    std::ofstream(MapFile("direct"), std::ios::binary) << before;
    Script direct = Script::Drawing();
    tenStrokes(direct);
    direct.Click(kSave);
    Run("direct", direct, direct.frame() + 3);
    EXPECT_EQ(redone, gv::test::ReadAll(MapFile("direct")));
    EXPECT_NE(redone, before);

    // The keyboard does the same: Ctrl+Z ten times, Ctrl+Y ten times.
    std::ofstream(MapFile("keys"), std::ios::binary) << before;
    Script keys = Script::Drawing();
    tenStrokes(keys);
    keys.Line("key down Left Ctrl").Wait(1);
    for (int i = 0; i < 10; ++i) keys.Line("key down Z").Wait(1).Line("key up Z").Wait(1);
    keys.Line("key up Left Ctrl").Wait(1).Click(kSave);
    Run("keys", keys, keys.frame() + 3);
    EXPECT_EQ(gv::test::ReadAll(MapFile("keys")), before);
    keys.Line("key down Left Ctrl").Wait(1);
    for (int i = 0; i < 10; ++i) keys.Line("key down Y").Wait(1).Line("key up Y").Wait(1);
    keys.Line("key up Left Ctrl").Wait(1).Click(kSave);
    std::ofstream(MapFile("keys"), std::ios::binary) << before;
    Run("keys", keys, keys.frame() + 3);
    EXPECT_EQ(gv::test::ReadAll(MapFile("keys")), redone);
}

TEST_F(MapEditorRunTest, TestPlayIsRefusedForAMapWithoutAnEntranceAndTheMapIsSavedAnyway) {
    Script script = Script::Drawing();
    script.Stroke(3, 12, 2).Click(kEnvironmentLayer).Click("Exit").Click(Cell(8, 3)).Click(kPlay);
    const auto lines = Run("noentry", script, script.frame() + 30);
    EXPECT_EQ(Scenes(lines), std::vector<std::string>{"MapEditor"});
    ASSERT_TRUE(fs::exists(MapFile("noentry")));
    EXPECT_EQ(WordAt(nlohmann::json::parse(gv::test::ReadAll(MapFile("noentry"))), "Environment", 8, 3),
              (16u << 16) | 16u);
}

}  // namespace

namespace {

TEST_F(MapEditorRunTest, TheListDeletesAMapOnlyAfterTheQuestionAndPlaysAListedMapBackToTheMenu) {
    // Two maps: one to delete, one to play.
    Script paint = Script::Drawing();
    paint.PlayableRoom().Click(kSave);
    Run("keep", paint, paint.frame() + 3);
    fs::copy_file(MapFile("keep"), MapFile("old"));

    Script script;
    script.Wait(40).Line("tap Yes").Wait(30).Line("tap Editor").Wait(20);
    script.Line("tap old").Wait(3).Line("tap Delete").Wait(20).Line("tap Cancel").Wait(20);
    const int cancelled = script.frame();
    script.Line("ui").Wait(1).Line("tap Delete").Wait(20).Line("tap OK").Wait(20);
    const int deleted = script.frame();
    script.Line("ui").Wait(1).Line("tap keep").Wait(3).Line("tap Play").Wait(80);
    script.Line("axis Horizontal 1").Wait(260);
    const auto lines = RunFromStart(script, script.frame());

    EXPECT_TRUE(Has(Shown(lines, cancelled), "old")) << "Cancel keeps the map";
    EXPECT_FALSE(Has(Shown(lines, deleted), "old"));
    EXPECT_TRUE(Has(Shown(lines, deleted), "keep"));
    EXPECT_FALSE(fs::exists(MapFile("old")));
    // Played from the list, the test ends in the menu.
    const std::vector<std::string> scenes = Scenes(lines);
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 4, scenes.end()),
              (std::vector<std::string>{"SceneLoader", "MapTest", "SceneLoader", "Menu"}));
}

}  // namespace
