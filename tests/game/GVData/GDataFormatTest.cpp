/*
 * Pins down the JSON text of a saved progress and the rules of the progress object itself. The
 * format tests read text over a template GData, check which values come from the file and which
 * stay, and write the result back to compare it. The GData tests then call the setters directly,
 * with no text involved, to fix what each refuses and what it leaves unchanged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GVData/GDataFormat.h"

using namespace GVData;

namespace {

// The documented example save, as one line.
const char* kExampleSave =
    R"({"main":{"coins":120,"sprint_unlocked_levels":[{"id":1,"modules":3},{"id":2,"modules":0}],)"
    R"("unlocked_levels":[{"id":1,"modules":1}],"unlocked_chests":[{"id":4}],"unlocked_relics":[],)"
    R"("unlocked_skin":{"head":["punk"],"body":["punk"],"legs":["punk"],"trail":["punk"]},"unlocked_shop":{"items":[]}},)"
    R"("skin":{"head":"punk","body":"punk","legs":"punk","trail":"punk"},)"
    R"("settings":{"sound":1.0,"music":0.5,"controls_scale":4.0,"enable_blood":true,"enable_effects":true,"enable_skin_effects":true},)"
    R"("generator":{"level":0},"initiated":true,"current_sprint_level_id":2,"current_level_id":1,"current_level_type":0})";

// Each value here differs from those in the texts read over it, so a kept value can be told from a
// loaded one.
GData TemplateWithCoreLevels() {
    GData data;
    data.GetMain().coins = 7;
    data.GetMain().coreLevels = {{1, 0}, {2, 0}};
    data.GetSettings().controlsScale = 6.0f;
    data.GetGenerator().level = 9;
    return data;
}

TEST(GDataFormatTest, ExampleFileLoadsToItsValuesAndWritesBackIdentically) {
    GData data = GDataFormat::Read(kExampleSave, GData{});
    const Main& main = data.GetMain();
    EXPECT_EQ(main.coins, 120);
    EXPECT_EQ(main.sprintLevels, (std::vector<GLevelData>{{1, 3}, {2, 0}}));
    // The Core set uses the plain names unlocked_levels and current_level_id in the file; the
    // Sprint names carry the extra word.
    EXPECT_EQ(main.coreLevels, (std::vector<GLevelData>{{1, 1}}));
    EXPECT_EQ(main.chests, (std::vector<ChestData>{{4}}));
    EXPECT_TRUE(main.relics.empty());
    EXPECT_EQ(main.unlockedSkin.heads, (std::vector<std::string>{"punk"}));
    EXPECT_EQ(data.GetSkin().trail, "punk");
    EXPECT_FLOAT_EQ(data.GetSettings().music, 0.5f);
    EXPECT_TRUE(data.Initiated());
    EXPECT_EQ(data.CurrentLevelId(LevelType::Sprint), 2);
    EXPECT_EQ(data.CurrentLevelId(LevelType::Core), 1);
    EXPECT_EQ(data.CurrentLevelType(), LevelType::Sprint);
    // Same members, same order, compact: the documented file is exactly what we write.
    EXPECT_EQ(GDataFormat::Write(data), kExampleSave);
}

TEST(GDataFormatTest, SavedAndLoadedProgressReproducesEveryMember) {
    GData data;
    Main& main = data.GetMain();
    // The comparison at the end expects -5 back, so Read must not raise negative coins to 0.
    main.coins = -5;
    main.sprintLevels = {{3, 2}};
    main.coreLevels = {{1, 3}, {4, 1}};
    main.chests = {{10}, {11}};
    main.relics = {{2}};
    main.unlockedSkin = {{"punk", "red"}, {"ninja"}, {"dino"}, {"racer"}};
    main.unlockedShop.items = {"magnet", "shield"};
    data.SetSkin({"red", "ninja", "dino", "racer"});
    data.SetSettings({0.25f, 0.1f, 2.0f, false, true, false});
    data.GetGenerator().level = 41;
    data.SetInitiated();
    data.SetCurrentLevelId(LevelType::Sprint, 3);
    data.SetCurrentLevelId(LevelType::Core, 4);
    data.SetCurrentLevelType(LevelType::Core);

    std::string text = GDataFormat::Write(data);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // 0.1f widened to double would print as 0.10000000149011612, so the writer has to shorten
    // floats on its own.
    EXPECT_NE(text.find("\"music\":0.1,"), std::string::npos) << "floats keep their short form: " << text;
    EXPECT_EQ(GDataFormat::Read(text, GData{}), data);
}

TEST(GDataFormatTest, MembersReplaceTheTemplateWholesaleAndAbsentOnesKeepIt) {
    // The unknown member "extra" must be passed over without an error.
    GData data = GDataFormat::Read(R"({"main":{"coins":3,"unlocked_levels":[]},"settings":{"sound":0.5},"extra":[1,2]})",
                                   TemplateWithCoreLevels());
    EXPECT_EQ(data.GetMain().coins, 3);
    EXPECT_TRUE(data.GetMain().coreLevels.empty()) << "a list from the file replaces the template's list";
    // This is the exception to keeping the template: its scale is 6, yet a settings object without
    // controls_scale yields 4.
    EXPECT_FLOAT_EQ(data.GetSettings().controlsScale, 4.0f) << "missing controls_scale becomes 4";
    EXPECT_EQ(data.GetGenerator().level, 9) << "absent member keeps the template's value";

    GData withScale = GDataFormat::Read(R"({"settings":{"controls_scale":2.0}})", TemplateWithCoreLevels());
    EXPECT_FLOAT_EQ(withScale.GetSettings().controlsScale, 2.0f);
}

TEST(GDataFormatTest, RefusesTextThatIsNotTheFormat) {
    // The cases are empty text, a cut-off object, a list at the root, a string for a number, 2^32
    // (one past the largest unsigned 32-bit value), a level type beyond 0 and 1, and an object in
    // place of a list. All must surface as GDataFormatError, so an exception of the JSON library
    // may not escape as it is.
    for (const char* bad : {"", "{\"main\":", "[1,2]", R"({"main":{"coins":"many"}})",
                            R"({"main":{"coins":4294967296}})", R"({"current_level_type":2})",
                            R"({"main":{"unlocked_levels":{"id":1}}})"}) {
        EXPECT_THROW(GDataFormat::Read(bad, GData{}), GDataFormatError) << bad;
    }
}

TEST(GDataTest, ModulesOnlyGrowAndNeverPassThree) {
    GLevelData three{1, 3};
    EXPECT_FALSE(three.SetModules(2));
    EXPECT_EQ(three.modules, 3);
    GLevelData one{1, 1};
    EXPECT_TRUE(one.SetModules(3));
    EXPECT_EQ(one.modules, 3);
    GLevelData other{1, 1};
    // Too large a count is refused, not cut down to 3: the level stays at 1.
    EXPECT_FALSE(other.SetModules(4));
    EXPECT_EQ(other.modules, 1);
}

TEST(GDataTest, BuyAndAddCoins) {
    GData data;
    data.GetMain().coins = 10;
    EXPECT_FALSE(data.Buy(11));
    EXPECT_EQ(data.GetMain().coins, 10);
    // A price equal to the balance is accepted, which leaves exactly 0.
    EXPECT_TRUE(data.Buy(10));
    EXPECT_EQ(data.GetMain().coins, 0);
    // Unlike Buy, AddCoins has no floor: 0 plus -3 gives -3.
    data.AddCoins(-3);
    EXPECT_EQ(data.GetMain().coins, -3);
    EXPECT_TRUE(data.UnlockItem("magnet"));
    EXPECT_FALSE(data.UnlockItem("magnet"));
    EXPECT_TRUE(data.ContainsItem("magnet"));
}

TEST(GDataTest, LevelTypesOutsideTheTwoSetsAreRefused) {
    GData data;
    // A cast can put any small integer into the enum, so the type is checked before use; 2 tests
    // the upper bound and -1 below tests the lower one.
    EXPECT_THROW(data.SetCurrentLevelType(static_cast<LevelType>(2)), std::out_of_range);
    EXPECT_THROW(data.FindLevelDataById(static_cast<LevelType>(-1), 1), std::out_of_range);
}

}  // namespace
