/*
 * Checks the rule that picks the default folder from two plain strings, then the override that
 * replaces it for the whole process. The override changes the reported path at once, while the
 * directories appear only when Ensure is called.
 */
#include <gtest/gtest.h>

#include "engine/Platform/DataFolder.h"
#include "engine/Platform/TemporaryFolder.h"

using namespace gv;

TEST(DataFolderTest, DefaultFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/grimvale"},
        {nullptr, "/home/p", "/home/p/.local/share/grimvale"},
        {"", "/home/p", "/home/p/.local/share/grimvale"},
        {"relative/dir", "/home/p", "/home/p/.local/share/grimvale"},  // relative XDG paths are ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolder::DefaultFor(c.xdg, c.home), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataFolderTest, OverrideIsCreatedOnDemand) {
    test::TemporaryFolder folder;
    DataFolder::SetOverride(folder / "a" / "b");
    EXPECT_EQ(DataFolder::Path(), folder / "a" / "b");
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
    EXPECT_EQ(DataFolder::Ensure(), folder / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));
    // The override is static and outlives this test, so it is reset before the temporary folder
    // goes away.
    DataFolder::SetOverride({});
}
