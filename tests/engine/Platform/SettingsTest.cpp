/*
 * Covers the settings store through real files in temporary folders: a save and reload that keeps
 * each value's type, a damaged file that is moved aside, and the shared store that follows the
 * data folder. Each check of saved data opens a second store on the same path, so it sees what
 * reached the disk and not what the first one holds in memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Settings.h"
#include "engine/Platform/TemporaryFolder.h"

using namespace gv;

namespace {

// The stream is a temporary and closes at the end of the statement, so the text is on file before
// a store opens it.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    AtomicFile::Read(file, text);
    return text;
}

int FileCount(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

}  // namespace

TEST(SettingsTest, ValuesSurviveSaveAndReloadWithTheirTypes) {
    test::TemporaryFolder folder;
    // The nested folder does not exist yet, so Save has to create it.
    const auto file = folder / "nested" / "settings.json";
    {
        Settings settings(file);
        settings.SetInt("runs", -7);
        settings.SetFloat("volume", 0.25f);
        settings.SetFloat("whole", 2.0f);  // must come back as a float, not an integer
        settings.SetString("localization", "Русский");
        settings.SetString("gone", "x");
        settings.DeleteKey("gone");
        ASSERT_TRUE(settings.Save());
    }
    Settings reloaded(file);
    EXPECT_EQ(reloaded.GetInt("runs"), -7);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("volume"), 0.25f);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("whole"), 2.0f);
    EXPECT_EQ(reloaded.GetInt("whole", 99), 99) << "a float is not read as an integer";
    EXPECT_FLOAT_EQ(reloaded.GetFloat("runs"), -7.0f) << "an integer reads as a float";
    EXPECT_EQ(reloaded.GetString("localization"), "Русский");
    EXPECT_EQ(reloaded.GetString("runs", "fallback"), "fallback");
    EXPECT_FALSE(reloaded.HasKey("gone"));
    EXPECT_TRUE(reloaded.HasKey("runs"));
    EXPECT_FALSE(reloaded.HasUnsavedChanges());
    EXPECT_EQ(FileCount(file.parent_path()), 1) << "no temporary file is left behind";
}

TEST(SettingsTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    test::TemporaryFolder folder;
    const auto file = folder / "settings.json";
    // Three ways to be unreadable: JSON cut off in the middle, valid JSON whose top level is an
    // array, and an empty file.
    for (const std::string broken : {"{\"values\": {\"a\": 1", "[1, 2]", ""}) {
        SCOPED_TRACE(broken);
        WriteText(file, broken);
        Settings settings(file);
        EXPECT_FALSE(settings.HasKey("a"));
        ASSERT_FALSE(settings.setAsidePath().empty());
        EXPECT_EQ(ReadText(settings.setAsidePath()), broken) << "the bad file is kept as it was";
        settings.SetInt("a", 5);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(Settings(file).GetInt("a"), 5);
    }
    // Each bad file got its own name: none overwrote an earlier one.
    EXPECT_EQ(FileCount(folder.path()), 4);
}

TEST(SettingsTest, SharedStoreLivesInTheDataFolderAndSavesOnlyWhenUsed) {
    test::TemporaryFolder folder;
    DataFolder::SetOverride(folder / "data");
    // Drops a shared store that an earlier test may have left, after the override is in place, so
    // the next one is created in the temporary folder.
    Settings::ResetShared();
    EXPECT_TRUE(Settings::SaveSharedIfChanged());
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "an unused store writes nothing";
    Settings::Shared().SetString("localization", "English");
    EXPECT_TRUE(Settings::SaveSharedIfChanged());
    EXPECT_EQ(Settings(folder / "data" / Settings::kFileName).GetString("localization"), "English");
    // Without this reset later tests would go on using a store tied to a folder that is about to
    // be removed.
    Settings::ResetShared();
    DataFolder::SetOverride({});
}
