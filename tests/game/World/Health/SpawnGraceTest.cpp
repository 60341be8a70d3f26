// A fresh character on the real loop and physics, made by the shipped template inside the game's
// own hazards: it shrugs off hits for its first second and blinks, then whatever it still stands in
// hurts it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Core/Instantiate.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "game/Player/PlayerWorld.h"
#include "game/World/Enemies/AIs/RunAI.h"
#include "game/World/Enemies/Movements/BasicMovement.h"
#include "game/World/Health/PlayerHealth.h"

namespace {

using gv::Vec2;
using gv::Vec3;

class SpawnGraceTest : public playertest::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        gv::Time::Reset();
        Solid("Floor", {-20, -1}, {20, 0});
    }
    void TearDown() override {
        gv::Time::Reset();
        PlayerWorld::TearDown();
    }

    PlayerHealth* MakeCharacter(Vec2 feet) {
        gv::GameObject* object = gv::Instantiate("Player", nullptr, Vec3(feet));
        character = object;
        look = object->GetComponentInChildren<gv::SkeletonAnimation>();
        return object->GetComponent<PlayerHealth>();
    }
    // Frames for `seconds` of game time, noting how the character's look was tinted on the way.
    void RunSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (!look) continue;
            const float alpha = look->color().a;
            if (alpha < 1.0f) sawDim = true;
            if (alpha == 1.0f) sawBright = true;
        }
    }

    gv::Ref<gv::GameObject> character;
    gv::Ref<gv::SkeletonAnimation> look;
    bool sawDim = false;
    bool sawBright = false;
};

struct Hazard {
    const char* name;
    Vec3 at;  // where the character stands in its reach, feet at (0, 0)
};
void PrintTo(const Hazard& hazard, std::ostream* out) { *out << hazard.name; }

class SpawnGraceHazardTest : public SpawnGraceTest, public ::testing::WithParamInterface<Hazard> {};

TEST_P(SpawnGraceHazardTest, ACharacterMadeInsideItSurvivesTheGraceAndIsHurtWhenItEndsIfItStays) {
    gv::GameObject* hazard = gv::Instantiate(GetParam().name, nullptr, GetParam().at);
    // A runner that would sprint at the character stands still instead, so it stays in reach.
    if (auto* ai = hazard->GetComponent<RunAI>()) ai->SetEnabled(false);
    if (auto* walk = hazard->GetComponent<BasicMovement>()) walk->SetEnabled(false);
    PlayerHealth* health = MakeCharacter({0, 0});
    ASSERT_GT(health->spawnGraceSeconds, 0.5f) << "the template gives the character its grace";
    const float graceSeconds = health->spawnGraceSeconds;

    RunSeconds(graceSeconds - 0.1f);
    ASSERT_TRUE(character) << "killed during the grace";
    EXPECT_EQ(health->Value(), health->maxValue());
    EXPECT_TRUE(sawDim && sawBright) << "the character blinks while it cannot be hurt";

    RunSeconds(0.2f);
    EXPECT_FALSE(character) << "still in reach when the grace ended, yet never hurt";
}

INSTANTIATE_TEST_SUITE_P(ShippedHazards, SpawnGraceHazardTest,
                         ::testing::Values(Hazard{"Enemies/Runner", {0, 0.4f, 0}},
                                           Hazard{"Traps/Spikes", {0, 0.5f, 0}},
                                           Hazard{"Traps/Laser", {0, 3.5f, 0}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             return name.substr(name.find('/') + 1);
                         });

TEST_F(SpawnGraceTest, AHazardLeftDuringTheGraceDoesNotHitWhenItEnds) {
    gv::GameObject* spikes = gv::Instantiate("Traps/Spikes", nullptr, Vec3(0, 0.5f, 0));
    PlayerHealth* health = MakeCharacter({0, 0});
    RunSeconds(0.3f);
    spikes->transform().SetPosition({6, 0.5f, 0});
    RunSeconds(health->spawnGraceSeconds + 0.3f);
    ASSERT_TRUE(character);
    EXPECT_EQ(health->Value(), health->maxValue());
}

TEST_F(SpawnGraceTest, HitsAreRefusedThroughAPauseAndCountRightAfterTheGraceWithTheLookRestored) {
    PlayerHealth* health = MakeCharacter({0, 0});
    health->SetMaxValue(5);  // before its first frame: it starts with five points
    const gv::Color ownTint{1.0f, 0.8f, 0.6f, 0.9f};
    look->SetColor(ownTint);
    int notices = 0;
    health->DamageApplied.Subscribe([&] { ++notices; });
    RunSeconds(0.5f);
    EXPECT_TRUE(health->InSpawnGrace());

    // A paused game does not wear the grace away.
    gv::Time::SetTimeScale(0.0f);
    RunSeconds(2.0f);
    gv::Time::SetTimeScale(1.0f);
    health->ApplyDamage(1, DamageType::Explosive);
    health->ApplyDamage(-1, DamageType::Kinetic);  // a heal is not a hit: it still lands
    EXPECT_EQ(health->Value(), 6);
    EXPECT_EQ(notices, 1);

    RunSeconds(health->spawnGraceSeconds - 0.5f + frameSeconds);
    EXPECT_FALSE(health->InSpawnGrace());
    EXPECT_EQ(look->color(), ownTint) << "the blink puts the look's own tint back exactly";
    health->ApplyDamage(2, DamageType::Kinetic);
    EXPECT_EQ(health->Value(), 4);
}

}  // namespace
