// Layouts compared with those rebuilt outside the game (tools/layout_model.py) from the same
// settings and seeds: any change to a draw, its order or a bound shows up here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Math/Random.h"
#include "game/Generator/Generator.h"
#include "game/Generator/LayoutDump.h"

using nlohmann::json;

namespace {

json ReadJson(const std::string& name) {
    std::ifstream in(std::string(GRIMVALE_TEST_DATA_DIR) + "/generator/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

TEST(LayoutReferenceTest, MatchesTheOutsideRebuild) {
    const json expected = ReadJson("layout-expected.json");
    ASSERT_EQ(expected.size(), 6u);
    for (const auto& [key, layout] : expected.items()) {
        const std::string settingsName = key.substr(0, key.find('/'));
        const int32_t seed = std::stoi(key.substr(key.find('/') + 1));
        const std::string file = "layout-settings-" + settingsName + ".json";
        Generator g;
        g.ApplySettings(GeneratorSettings::FromJson(ReadJson(file), file));
        gv::Random::SeedRandom(seed);
        g.Generate();
        const json actual = json::parse(LayoutDump::LayoutJson(g).dump());
        EXPECT_EQ(actual, layout) << key << "\n" << json::diff(actual, layout).dump(1).substr(0, 2000);
    }
}

}  // namespace
