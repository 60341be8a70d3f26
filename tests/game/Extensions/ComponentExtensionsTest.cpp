/*
 * Checks the lookups that return a required companion component, or log an error and return null
 * when it is missing. One scene serves the whole test: a player with a child body, first searched
 * with success and an empty log, then with two failures whose messages are compared.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "game/Extensions/ComponentExtensions.h"
#include "game/Support/LogCapture.h"

namespace {

class Hands : public gv::Component {
    GV_COMPONENT(Hands)
};

namespace Tarn {
class PlayerSounds : public gv::Component {
    GV_COMPONENT(PlayerSounds)
public:
    // The error message names the missing type by this string, with a dot where C++ has two
    // colons.
    static constexpr std::string_view kFullTypeName = "Tarn.PlayerSounds";
};
}  // namespace Tarn

TEST(ComponentExtensionsTest, FindsCompanionsAndLogsTheMissingOnes) {
    gv::World world;
    LogCapture log;
    gv::GameObject* player = world.CreateObject("Player");
    Hands* hands = player->AddComponent<Hands>();
    gv::GameObject* body = world.CreateObject("Body");
    body->transform().SetParent(&player->transform());
    auto* sounds = body->AddComponent<Tarn::PlayerSounds>();

    EXPECT_EQ(GetRequiredComponent<Hands>(*hands), hands);
    EXPECT_EQ(GetRequiredComponentInChildren<Tarn::PlayerSounds>(*hands), sounds);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(GetRequiredComponent<Tarn::PlayerSounds>(*hands), nullptr) << "a child's component is not its own";
    // The child search skips inactive objects, so the component found above now counts as missing.
    body->SetActive(false);
    EXPECT_EQ(GetRequiredComponentInChildren<Tarn::PlayerSounds>(*hands), nullptr);
    const std::string expected = "Hands::Ожидается компонент типа Tarn.PlayerSounds, но он отсутствует";
    // Both failures give the same text, because it names the asking component and the sought type
    // but not which lookup was used.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(log.lines()[0].first, gv::LogLevel::Error);
}

}  // namespace
