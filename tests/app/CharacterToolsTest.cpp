// The character side of the tools: `grimvale validate` over the part catalogue and the rig, and
// `grimvale character` pictures.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GRIMVALE_SOURCE_ASSETS;

using gv::test::PngSize;
using gv::test::ReadAll;
using gv::test::RunGrimvale;

class CharacterToolsTest : public ::testing::Test {
protected:
    // Declared before out and err because their initialisers use it, and members are initialised
    // in order of declaration.
    gv::test::TemporaryFolder folder;
    fs::path out = folder / "out.txt";
    fs::path err = folder / "err.txt";
};

TEST_F(CharacterToolsTest, ValidateNamesEveryCataloguePartTheRigOrTheTemplatesLack) {
    const fs::path assets = folder / "assets";
    // The test edits and deletes files, so it works on a full copy and leaves the source assets as
    // they are.
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    const fs::path rigFile = assets / "rig/character.json";
    // The ordered kind of JSON keeps the keys in file order, so the rewritten rig differs in
    // content only by the skin erased below.
    auto rig = nlohmann::ordered_json::parse(ReadAll(rigFile));
    rig["skins"].erase("legs_girl");
    std::ofstream(rigFile, std::ios::binary) << rig.dump();
    fs::remove(assets / "templates/Trails/Trail_ninja.json");

    EXPECT_EQ(RunGrimvale("validate --assets '" + assets.string() + "'", out, err), 1);
    const std::string problems = ReadAll(err);
    EXPECT_NE(problems.find("character.json: no skin legs_girl for the legs part 'girl'"), std::string::npos) << problems;
    EXPECT_NE(problems.find("the trail 'ninja' names the template 'Trails/Trail_ninja', which does not exist"),
              std::string::npos) << problems;
    // One skin and one trail template were removed, so a count of two also shows that the rest of
    // the copy raises no problem.
    EXPECT_NE(problems.find("2 problems"), std::string::npos) << problems;

    // Now the whole rig is gone. The shell's redirection empties err.txt before the second run, so
    // the text read afterwards belongs to that run alone.
    fs::remove(rigFile);
    EXPECT_EQ(RunGrimvale("validate --assets '" + assets.string() + "'", out, err), 1);
    EXPECT_NE(ReadAll(err).find("cannot open the rig file"), std::string::npos) << ReadAll(err);
}

TEST_F(CharacterToolsTest, PicturesShowOneColumnPerLookOrPose) {
    const fs::path looks = folder / "looks.png", poses = folder / "poses.png";
    ASSERT_EQ(RunGrimvale("character --height 120 --out '" + looks.string() + "'", out, err), 0) << ReadAll(err);
    ASSERT_EQ(RunGrimvale("character --poses --look dino --height 120 --out '" + poses.string() + "'", out, err), 0)
        << ReadAll(err);
    // Columns of 1.9 units on a picture 2.4 units high.
    EXPECT_EQ(PngSize(looks), std::make_pair(950u, 120u));
    // 120 pixels for 2.4 units is 50 per unit, so a column is 95 wide: 950 means ten looks and
    // 1140 twelve poses.
    EXPECT_EQ(PngSize(poses), std::make_pair(1140u, 120u));
    // Asking for trails and poses together must fail; any nonzero status will do.
    EXPECT_NE(RunGrimvale("character --trails --poses --out '" + looks.string() + "'", out, err), 0);
}

}  // namespace
