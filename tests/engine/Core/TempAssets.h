/*
 * Names the folder after the running test's suite and name, so different tests work in different
 * folders; the destructor restores the earlier root before deleting the folder.
 */
#pragma once
// A throw-away assets folder for tests that load real files: made fresh per test, set as the
// resources root, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Core/Resources.h"

class TempAssets {
public:
    TempAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("grimvale-") + (info ? info->test_suite_name() + std::string("-") + info->name() : "assets");
        m_root = std::filesystem::temp_directory_path() / name;
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        m_previousRoot = gv::Resources::Root();
        gv::Resources::SetRoot(m_root);
    }
    ~TempAssets() {
        gv::Resources::SetRoot(m_previousRoot);
        // The overload taking an error code reports a failed removal instead of throwing, which a
        // destructor must avoid.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    // A copy would restore the root and delete the folder a second time.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::path file = m_root / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previousRoot;
};
