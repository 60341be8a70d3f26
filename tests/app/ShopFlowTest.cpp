// The character window played as a player does, by taps on what the screen shows: a new head bought
// in the menu is worn by the character in the next level, and a buy the coins do not reach takes
// nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Support/GrimvaleProcess.h"
#include "Support/HeadlessRun.h"
#include "engine/Platform/TemporaryFolder.h"

namespace {

// The new game's progress, answered and with `coins`.
std::string Progress(int coins) {
    return R"({"main":{"coins":)" + std::to_string(coins) +
           R"(,"sprint_unlocked_levels":[{"id":1,"modules":0}],"unlocked_levels":[{"id":1,"modules":0}],"unlocked_chests":[],"unlocked_relics":[],"unlocked_skin":{"head":["punk"],"body":["punk"],"legs":["punk"],"trail":["punk"]},"unlocked_shop":{"items":[]}},"skin":{"head":"punk","body":"punk","legs":"punk","trail":"punk"},"settings":{"sound":1.0,"music":0.7,"controls_scale":4.0,"enable_blood":true,"enable_effects":true,"enable_skin_effects":true},"generator":{"level":0},"initiated":true,"current_sprint_level_id":1,"current_level_id":1,"current_level_type":0})";
}

// Menu -> character -> eight steps of the head from "punk" to "ninja" -> buy; then play.
std::string BuyNinjaHead() {
    std::string script = "40 tap Character\n";
    for (int step = 0; step < 8; ++step) script += std::to_string(70 + step * 4) + " tap Head next\n";
    return script + "110 ui\n120 tap Buy\n160 ui\n";
}

constexpr int kNinjaHeadPrice = 1500;

class ShopFlowTest : public testing::Test {
protected:
    gv::test::HeadlessRun Play(int coins, const std::string& script, int frames) {
        std::filesystem::create_directories(folder / "data");
        std::ofstream(folder / "data" / "GVdata.bin") << Progress(coins);
        return gv::test::PlayHeadless(folder.path(), script, frames);
    }
    nlohmann::json Save() const { return nlohmann::json::parse(gv::test::ReadAll(folder / "data" / "GVdata.bin")); }

    gv::test::TemporaryFolder folder;
};

TEST_F(ShopFlowTest, ANinjaHeadBoughtByTapsIsPaidSavedAndWornInTheNextLevel) {
    const gv::test::HeadlessRun run = Play(kNinjaHeadPrice + 20, BuyNinjaHead() + "170 tap Play\n", 330);
    ASSERT_EQ(run.status, 0) << gv::test::ReadAll(folder / "err.txt");
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    const nlohmann::json save = Save();
    EXPECT_EQ(save["main"]["coins"], 20) << "the coins dropped by the head's price";
    EXPECT_EQ(save["main"]["unlocked_skin"]["head"], (nlohmann::json{"punk", "ninja"}));
    EXPECT_EQ(save["skin"]["head"], "ninja");
    const nlohmann::json& end = run.lines.back();
    ASSERT_EQ(end["scene"], "Game") << end.dump();
    ASSERT_TRUE(end["player"].is_object()) << end.dump();
    EXPECT_EQ(end["player"]["look"], (nlohmann::json{{"head", "ninja"}, {"body", "punk"}, {"legs", "punk"}, {"trail", "punk"}}));
    bool bought = false;
    for (const nlohmann::json& line : run.lines) {
        if (line.value("analytics", "") == "skin_buy") bought = line["params"] == nlohmann::json{{"head", "ninja"}};
    }
    EXPECT_TRUE(bought) << "one skin_buy for the head";
}

TEST_F(ShopFlowTest, TooFewCoinsForTheHeadTakeNothingAndLeaveTheSaveAsItWas) {
    const gv::test::HeadlessRun run = Play(kNinjaHeadPrice - 1, BuyNinjaHead(), 200);
    ASSERT_EQ(run.status, 0) << gv::test::ReadAll(folder / "err.txt");
    EXPECT_EQ(Save(), nlohmann::json::parse(Progress(kNinjaHeadPrice - 1)));
    // The window stays open on the unaffordable price.
    bool priceShown = false;
    for (const nlohmann::json& line : run.lines) {
        if (!line.contains("ui") || line["frame"] != 160) continue;
        for (const nlohmann::json& element : line["ui"]) priceShown |= element["text"] == std::to_string(kNinjaHeadPrice);
    }
    EXPECT_TRUE(priceShown);
}

}  // namespace
