// The save file layer on real files in a temporary data folder: JSON records written and read back,
// filled in place, the older game's binary save mapped onto a record, and file names kept inside
// the folder.
#include "game/Utils/SaveUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/Support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// ---- a small progress-like record ------------------------------------------------------------

struct Level {
    // The zero defaults decide what a level gets for a key its JSON object lacks: {"id": 9} read
    // into a fresh Level gives {9, 0}.
    int32_t id = 0;
    int32_t modules = 0;
    bool operator==(const Level&) const = default;
};

// Writes id before modules, and the exact-text check on the saved file depends on that order.
void to_json(SaveJson& json, const Level& level) { json = SaveJson{{"id", level.id}, {"modules", level.modules}}; }
// Each ReadMember call fills one field in place and leaves it alone when its key is absent, so the
// result depends on what the Level held before.
void from_json(const SaveJson& json, Level& level) {
    SaveUtils::ReadMember(json, "id", level.id);
    SaveUtils::ReadMember(json, "modules", level.modules);
}

// Mixes an integer, a bool, text, a list of records, a nested record and a list of strings, so one
// round trip exercises all these conversions.
struct Progress {
    int32_t coins = 0;
    bool initiated = false;
    std::string name;
    std::vector<Level> levels;
    Level current;
    std::vector<std::string> items;
    // Compares all the members, so a single EXPECT_EQ on whole records catches a change in any
    // field.
    bool operator==(const Progress&) const = default;
};

void to_json(SaveJson& json, const Progress& progress) {
    json = SaveJson{{"coins", progress.coins},   {"initiated", progress.initiated}, {"name", progress.name},
                    {"levels", progress.levels}, {"current", progress.current},     {"items", progress.items}};
}
// Reads over an existing record instead of resetting it first. That is what lets a file holding
// only "coins" change coins and keep the name and the levels.
void from_json(const SaveJson& json, Progress& progress) {
    SaveUtils::ReadMember(json, "coins", progress.coins);
    SaveUtils::ReadMember(json, "initiated", progress.initiated);
    SaveUtils::ReadMember(json, "name", progress.name);
    SaveUtils::ReadMember(json, "levels", progress.levels);
    SaveUtils::ReadMember(json, "current", progress.current);
    SaveUtils::ReadMember(json, "items", progress.items);
}

// No member keeps its default here, so a test can tell a value that was kept or loaded from one
// that a fresh Progress would have anyway.
Progress ThreeLevels() {
    Progress progress;
    progress.coins = 120;
    progress.initiated = true;
    // UTF-8 bytes beyond ASCII plus double quotes: the first must pass through unchanged, the
    // second must be escaped in the file.
    progress.name = "\xD0\xA1\xD0\xB5\xD1\x80\xD0\xB0\xD1\x8F \"cave\"";
    progress.levels = {{1, 3}, {2, 0}, {3, 1}};
    progress.current = {2, 2};
    progress.items = {"bomb", "mine"};
    return progress;
}

// ---- the older game's save, in the shape its runtime wrote -----------------------------------

struct OldLevel {
    int32_t id = 0;
    int32_t diamonds = 0;
};

struct OldData {
    int32_t currentLevelId = 0;
    int32_t currentSkinId = 0;
    int32_t nextLevelId = 0;
    int32_t coins = 0;
    bool music = false;
    bool sound = false;
    bool blood = false;
    int32_t segmentId = 0;
    // The optional separates a list that is null in the old save from one that is present but
    // empty; SidecarForm writes the first as null and the second as [].
    std::optional<std::vector<OldLevel>> levels;
    std::optional<std::vector<int32_t>> skins;
    std::optional<std::vector<int32_t>> chests;
    std::optional<std::vector<int32_t>> achievements;

    // The class the root object must have. A save with another root is refused with a message that
    // gives both names, as in "object Settings, not an object Data".
    static constexpr std::string_view NrbfClassName = "Data";
    // Copies the members one by one out of the parsed object graph. The strings are lookup keys
    // into the old save, so they have to match its member names byte for byte.
    static OldData FromNrbf(const gv::NrbfObject& root) {
        OldData data;
        // The hex escape ends at the u because u is not a hex digit; a letter from a to f there
        // would be swallowed into the escape.
        data.currentLevelId = root.Member("\xD0\xA1urrentLevelId").AsInt32();  // Cyrillic Es
        data.currentSkinId = root.Member("CurrentSkinId").AsInt32();
        data.nextLevelId = root.Member("NextLevelId").AsInt32();
        data.coins = root.Member("Coins").AsInt32();
        data.music = root.Member("Music").AsBool();
        data.sound = root.Member("Sound").AsBool();
        data.blood = root.Member("Blood").AsBool();
        data.segmentId = root.Member("segmentId").AsInt32();
        data.levels = gv::NrbfClassList<OldLevel>(root.Member("Levels"), "LevelData", [](const gv::NrbfObject* level) {
            return OldLevel{level->Member("Id").AsInt32(), level->Member("Diamonds").AsInt32()};
        });
        // A skin is reduced to its bare Id here, and SidecarForm wraps the number in an object
        // again to match the sidecar.
        data.skins = gv::NrbfClassList<int32_t>(root.Member("Skins"), "SkinData",
                                                [](const gv::NrbfObject* skin) { return skin->Member("Id").AsInt32(); });
        data.chests = gv::NrbfInt32List(root.Member("Chests"));
        // SidecarForm uses this same spelling for its key, and that key is compared with the
        // sidecar's, so the spelling cannot be changed in one place alone.
        data.achievements = gv::NrbfInt32List(root.Member("Achievenemts"));
        return data;
    }
};

// The record in its sidecar's form, keys in the old class's declaration order.
SaveJson SidecarForm(const OldData& data) {
    // Turns an optional list into JSON, with the item callback deciding the form of each element.
    // Both returns must be SaveJson, or the lambda's return type could not be deduced.
    auto list = [](const auto& items, auto item) {
        if (!items) return SaveJson(nullptr);
        // Starting from an explicit array makes an empty list come out as []; a
        // default-constructed value would stay null and look like a missing list.
        SaveJson out = SaveJson::array();
        for (const auto& each : *items) out.push_back(item(each));
        return out;
    };
    SaveJson json;
    json["\xD0\xA1urrentLevelId"] = data.currentLevelId;
    json["CurrentSkinId"] = data.currentSkinId;
    json["NextLevelId"] = data.nextLevelId;
    json["Coins"] = data.coins;
    json["Music"] = data.music;
    json["Sound"] = data.sound;
    json["Blood"] = data.blood;
    json["segmentId"] = data.segmentId;
    json["Levels"] = list(data.levels, [](const OldLevel& l) { return SaveJson{{"Id", l.id}, {"Diamonds", l.diamonds}}; });
    json["Skins"] = list(data.skins, [](int32_t id) { return SaveJson{{"Id", id}}; });
    json["Chests"] = list(data.chests, [](int32_t id) { return SaveJson(id); });
    json["Achievenemts"] = list(data.achievements, [](int32_t id) { return SaveJson(id); });
    return json;
}

const fs::path kFixtures = fs::path(GRIMVALE_FIXTURES_DIR) / "nrbf";

// Binary mode keeps the bytes as they are on disk, which the exact-text comparison needs. A file
// that cannot be opened yields an empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream closes when the function returns, so the text is
// flushed before the test reads the file.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The fixtures holding a Data root: those whose sidecar is the Data record itself.
std::vector<std::string> DataFixtures() {
    std::vector<std::string> names;
    const std::string suffix = ".expected.json";
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        const std::string file = entry.path().filename().string();
        // Goes by the sidecars alone, so each fixture is considered once although its binary lies
        // in the same folder.
        if (!file.ends_with(suffix)) continue;
        if (SaveJson::parse(ReadText(entry.path())).contains("Coins")) {
            // Cuts the suffix to leave the stem: "x.expected.json" becomes "x", to which the
            // caller adds ".bin" or ".expected.json".
            names.push_back(file.substr(0, file.size() - suffix.size()));
        }
    }
    // Directory iteration has no defined order; sorting makes the cases run in the same order
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

class SaveUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("grimvale-save-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder);
        // The root is state shared by all SaveUtils calls, so each test points it at its own
        // folder before doing anything else.
        SaveUtils::SetRoot(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Runs the action, returns the kind of the SaveError it throws and keeps its text in
    // m_lastError for checks on the wording. Exceptions of other types pass through and fail the
    // test by themselves.
    SaveErrorKind FailureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const SaveError& error) {
            m_lastError = error.what();
            return error.kind();
        }
        // This already fails the test, so the Path returned below is only a filler and cannot make
        // a test that expects Path succeed.
        ADD_FAILURE() << "no SaveError";
        return SaveErrorKind::Path;
    }

    fs::path m_folder;
    std::string m_lastError;
};

// ---- JSON records --------------------------------------------------------------------------

TEST_F(SaveUtilsTest, WritesCompactJsonInMemberOrderAndReadsItBack) {
    const Progress progress = ThreeLevels();
    SaveUtils::InternalSaveJSON("GVdata.bin", progress);

    EXPECT_EQ(ReadText(m_folder / "GVdata.bin"),
              "{\"coins\":120,\"initiated\":true,\"name\":\"\xD0\xA1\xD0\xB5\xD1\x80\xD0\xB0\xD1\x8F \\\"cave\\\"\","
              "\"levels\":[{\"id\":1,\"modules\":3},{\"id\":2,\"modules\":0},{\"id\":3,\"modules\":1}],"
              "\"current\":{\"id\":2,\"modules\":2},\"items\":[\"bomb\",\"mine\"]}");
    // The fallback is an empty Progress, so equality can only come from the file's content.
    EXPECT_EQ(SaveUtils::InternalLoadJSON("GVdata.bin", Progress{}), progress);

    // Writing again replaces the content whole and leaves no temporary file behind.
    SaveUtils::InternalSaveJSON("GVdata.bin", Progress{});
    // Now the fallback is the filled record: zeros, false and empty lists must really be in the
    // file, since an omitted member could keep its ThreeLevels value.
    EXPECT_EQ(SaveUtils::InternalLoadJSON("GVdata.bin", ThreeLevels()), Progress{});
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(SaveUtilsTest, MissingFileAnswersTheDefaultAndSaysSo) {
    LogCapture log;
    EXPECT_EQ(SaveUtils::InternalLoadJSON("GVdata.bin", ThreeLevels()), ThreeLevels());
    Progress kept = ThreeLevels();
    // The addresses are compared to show that the call returns the caller's own record and not a
    // copy.
    EXPECT_EQ(&SaveUtils::PopulateJSON("GVdata.bin", kept), &kept);
    EXPECT_EQ(kept, ThreeLevels());
    // One message for the load and one for the fill.
    ASSERT_EQ(log.Texts().size(), 2u);
    EXPECT_EQ(log.Texts()[0], "SaveUtils::no file " + (m_folder / "GVdata.bin").string() + ", the default stands");
}

TEST_F(SaveUtilsTest, PopulateReplacesWhatTheFileProvidesAndKeepsTheRest) {
    Progress progress = ThreeLevels();
    WriteText(m_folder / "GVdata.bin", R"({"coins": 5})");
    SaveUtils::PopulateJSON("GVdata.bin", progress);
    EXPECT_EQ(progress.coins, 5);
    EXPECT_EQ(progress.levels, ThreeLevels().levels);
    EXPECT_EQ(progress.name, ThreeLevels().name);

    // A list from the file replaces the list (no appending), a nested record is built anew from the
    // file (its absent "modules" is the new record's 0, not the old 2), unknown members are ignored.
    WriteText(m_folder / "GVdata.bin", R"({"levels": [{"id": 7, "modules": 1}], "current": {"id": 9}, "extra": [1]})");
    SaveUtils::PopulateJSON("GVdata.bin", progress);
    EXPECT_EQ(progress.levels, (std::vector<Level>{{7, 1}}));
    EXPECT_EQ(progress.current, (Level{9, 0}));
    EXPECT_EQ(progress.items, ThreeLevels().items);

    WriteText(m_folder / "GVdata.bin", R"({"levels": [], "items": null})");
    SaveUtils::PopulateJSON("GVdata.bin", progress);
    EXPECT_TRUE(progress.levels.empty());
    // A null counts as an empty list, not as an absent member, which would have kept "bomb" and
    // "mine".
    EXPECT_TRUE(progress.items.empty());
}

TEST_F(SaveUtilsTest, RefusesJsonThatDoesNotFitTheRecord) {
    // Each text breaks one rule. The integer case is 2147483648, one more than the largest 32-bit
    // value, 2147483647.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", R"({"coins": )"},
        {"a list at the top", R"([1, 2])"},
        {"a text for an integer", R"({"coins": "5"})"},
        {"a fraction for an integer", R"({"coins": 1.5})"},
        {"an integer beyond 32 bits", R"({"coins": 2147483648})"},
        {"a number for a bool", R"({"initiated": 1})"},
        {"an object for a list", R"({"levels": {"id": 1}})"},
        {"a wrong item deep inside", R"({"levels": [{"id": 1}, {"id": true}]})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        WriteText(m_folder / "GVdata.bin", text);
        Progress progress = ThreeLevels();
        EXPECT_EQ(FailureOf([&] { SaveUtils::PopulateJSON("GVdata.bin", progress); }), SaveErrorKind::Json);
        EXPECT_NE(m_lastError.find("GVdata.bin"), std::string::npos) << m_lastError;
        // In the last case the first level is valid and only the second fails, so this also shows
        // that no half-read list reaches the caller's record.
        EXPECT_EQ(progress, ThreeLevels()) << "a failed fill must leave the record as it was";
        // A file that exists but does not fit is an error here too; the default stands in only for
        // a missing file.
        EXPECT_EQ(FailureOf([&] { SaveUtils::InternalLoadJSON("GVdata.bin", Progress{}); }), SaveErrorKind::Json);
    }
    WriteText(m_folder / "GVdata.bin", R"({"levels": [{"id": 1}, {"id": true}]})");
    FailureOf([&] { SaveUtils::InternalLoadJSON("GVdata.bin", Progress{}); });
    // The message leads to the faulty value step by step: the member, the index counted from 0, so
    // [1] is the second level, then the member inside it.
    EXPECT_NE(m_lastError.find("\"levels\": [1]: \"id\": expected an integer, found boolean"), std::string::npos)
        << m_lastError;
}

TEST_F(SaveUtilsTest, FailedWritesLeaveTheOldFileAndNoTemporary) {
    SaveUtils::InternalSaveJSON("GVdata.bin", ThreeLevels());
    // A folder that already has the target's name makes it impossible to put a file there.
    fs::create_directory(m_folder / "taken");
    EXPECT_EQ(FailureOf([] { SaveUtils::InternalSaveJSON("taken", Progress{}); }), SaveErrorKind::Io);
    EXPECT_EQ(FailureOf([] { SaveUtils::InternalSaveJSON("Maps\\/cave.map", Progress{}); }), SaveErrorKind::Io);
    // Only the old file and the folder that was in the way remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
    EXPECT_EQ(SaveUtils::InternalLoadJSON("GVdata.bin", Progress{}), ThreeLevels());
}

TEST_F(SaveUtilsTest, DeleteRemovesTheFileAndToleratesAMissingOne) {
    SaveUtils::InternalSaveJSON("temp.map", ThreeLevels());
    SaveUtils::InternalDelete("temp.map");
    EXPECT_FALSE(fs::exists(m_folder / "temp.map"));
    EXPECT_NO_THROW(SaveUtils::InternalDelete("temp.map"));
}

// ---- file names ----------------------------------------------------------------------------

TEST_F(SaveUtilsTest, FileNamesLandInsideTheDataFolder) {
    EXPECT_EQ(SaveUtils::ResolvePath("temp.map"), m_folder / "temp.map");
    // The user maps folder is literally "Maps\"; the backslash is part of its name here.
    EXPECT_EQ(SaveUtils::ResolvePath("Maps\\/cave.map"), m_folder / "Maps\\" / "cave.map");
    const fs::path absolute = m_folder / "Maps\\" / "cave.map";
    // An absolute path that already lies in the data folder is accepted and comes back unchanged.
    EXPECT_EQ(SaveUtils::ResolvePath(absolute.string()), absolute);

    const std::vector<std::string> outside = {"../escape.map", "Maps\\/../../escape.map", "./..", "/etc/passwd",
                                   (m_folder.parent_path() / "other" / "x.map").string(), m_folder.string(), ".", ""};
    for (const std::string& name : outside) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FailureOf([&] { SaveUtils::ResolvePath(name); }), SaveErrorKind::Path);
        // The kind is Path and not Io: the name is rejected before anything is written.
        EXPECT_EQ(FailureOf([&] { SaveUtils::InternalSaveJSON(name, Progress{}); }), SaveErrorKind::Path);
    }
    EXPECT_FALSE(fs::exists(m_folder.parent_path() / "escape.map"));
}

// ---- the older game's binary save ------------------------------------------------------------

TEST_F(SaveUtilsTest, LoadsEveryOldSaveAsItsSidecarSays) {
    const std::vector<std::string> names = DataFixtures();
    // Guards the loop below, which would pass without checking anything if no fixture were found.
    ASSERT_EQ(names.size(), 4u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::copy_file(kFixtures / (name + ".bin"), m_folder / "Data.bin",
                      fs::copy_options::overwrite_existing);
        const SaveJson expected = SaveJson::parse(ReadText(kFixtures / (name + ".expected.json")));
        const SaveJson read = SidecarForm(SaveUtils::Load("Data.bin", OldData{}));
        // Must be an ASSERT: the loop advances both iterators but tests only the expected one for
        // its end, so a shorter record would be read past its end.
        ASSERT_EQ(read.size(), expected.size());
        auto mine = read.begin();
        for (auto it = expected.begin(); it != expected.end(); ++it, ++mine) {
            // Walking the two objects in step checks the order of the keys as well as their
            // values.
            EXPECT_EQ(mine.key(), it.key());
            EXPECT_EQ(mine.value(), it.value()) << it.key();
        }
    }
}

TEST_F(SaveUtilsTest, RefusesAnOldSaveWhoseRootIsNotDataOrThatIsCut) {
    OldData fallback;
    // A value that OldData does not have by default, so getting -1 back proves that the caller's
    // fallback was returned while no Data.bin exists.
    fallback.coins = -1;
    EXPECT_EQ(SaveUtils::Load("Data.bin", fallback).coins, -1);

    fs::copy_file(kFixtures / "not-data-root.bin", m_folder / "Data.bin");
    EXPECT_EQ(FailureOf([] { SaveUtils::Load("Data.bin", OldData{}); }), SaveErrorKind::Format);
    EXPECT_NE(m_lastError.find("object Settings, not an object Data"), std::string::npos) << m_lastError;

    // Needs the overwrite option because the previous fixture still lies under this name, and
    // copy_file otherwise reports an error.
    fs::copy_file(kFixtures / "truncated.bin", m_folder / "Data.bin", fs::copy_options::overwrite_existing);
    EXPECT_EQ(FailureOf([] { SaveUtils::Load("Data.bin", OldData{}); }), SaveErrorKind::Format);
    EXPECT_NE(m_lastError.find("runs past the end"), std::string::npos) << m_lastError;
    EXPECT_TRUE(fs::exists(m_folder / "Data.bin")) << "an unreadable old save stays for the next start";
}

}  // namespace
