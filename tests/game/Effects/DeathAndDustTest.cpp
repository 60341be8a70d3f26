// The character's death and dust as the player sees them: the scene's burst (blood only while the
// setting allows it), the short shake, and the dust of landings and runs.

#include <gtest/gtest.h>

#include "../Player/PlayerWorld.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Render/Camera.h"
#include "engine/Render/ParticleEmitter.h"
#include "game/Camera/CameraFollow.h"
#include "game/Effects/SceneEffects.h"
#include "game/GVData/Context.h"
#include "game/Player/PlayerParticles.h"
#include "game/World/Health/PlayerHealth.h"

namespace playertest {
namespace {

// Adds to the player's world what a death needs to be seen: the context with the settings, a
// camera that can shake, the scene's effects and a floor whose top lies at y 0.
class DeathAndDustTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        world.CreateObject("Context")->AddComponent<Context>();
        gv::GameObject* camera = world.CreateObject("Main Camera");
        camera->AddComponent<gv::Camera>();
        follow = camera->AddComponent<CameraFollow>();
        effects = gv::Instantiate("Effects/SceneEffects", nullptr, gv::Vec3{})->GetComponent<SceneEffects>();
        ASSERT_NE(effects, nullptr);
        Solid("Floor", {-30, -1}, {30, 0});
    }
    // Sums the live particles of the emitters found through the object, so an effect made of
    // several emitters is counted as one.
    static int Alive(const gv::GameObject& object) {
        std::vector<gv::ParticleEmitter*> emitters;
        object.GetComponentsInChildren(emitters);
        int alive = 0;
        for (const gv::ParticleEmitter* emitter : emitters) alive += emitter->aliveCount();
        return alive;
    }
    // Goes from the one emitter to its object, so the emitters in its children are counted too.
    static int Alive(const gv::Ref<gv::ParticleEmitter>& emitter) {
        return Alive(emitter.Get()->gameObject());
    }
    // The name must belong to a child of the player that carries an emitter, since both lookups
    // are dereferenced at once.
    static gv::ParticleEmitter& Emitter(Tarn::Player& player, const char* name) {
        return *player.transform().Find(name)->gameObject().GetComponent<gv::ParticleEmitter>();
    }

    CameraFollow* follow = nullptr;
    SceneEffects* effects = nullptr;
};

TEST_F(DeathAndDustTest, TheBloodSettingDecidesTheBloodButNeverTheBurstOrTheSplash) {
    for (bool blood : {true, false}) {
        SCOPED_TRACE(blood ? "blood on" : "blood off");
        Context::Data().GetSettings().blood = blood;
        // Starts each round without drops, so that with blood off a count of zero speaks for this
        // burst and not for leftovers of the round before.
        effects->bloodParticle->Clear();
        effects->PlayBlood({3, 4, 0});
        // Compares two truth values: with blood on some drops must live, with blood off there must
        // be none at all.
        EXPECT_EQ(Alive(effects->bloodParticle) > 0, blood) << "drops and mist";
        EXPECT_GT(Alive(effects->noBloodParticle), 0);
        EXPECT_EQ(effects->noBloodParticle->transform().position(), gv::Vec3(3, 4, 0));
        EXPECT_TRUE(effects->bloodSource->isPlaying());
        const float pitch = effects->bloodSource->pitch();
        // A range and not one value is expected: a pitch from start to end passes, both ends
        // included.
        EXPECT_GE(pitch, effects->pitch.start);
        EXPECT_LE(pitch, effects->pitch.end);
        Frames(120);  // the burst fades away
        // The second round relies on this too: noBloodParticle is not cleared by hand, so it must
        // be empty for its count to prove a new burst.
        EXPECT_EQ(Alive(effects->noBloodParticle), 0);
    }
    // The loop ends with blood off, and the settings are reached through a static call, so the
    // setting is put back on.
    Context::Data().GetSettings().blood = true;
}

TEST_F(DeathAndDustTest, ADeadCharacterBleedsOnceWhereItsBodyWasAndTheViewShakes) {
    Tarn::Player* player = SpawnPlayer({2, 0});
    // Taken before the hits, as the reference for where the burst must appear.
    const gv::Vec3 feet = player->transform().position();
    auto* health = player->gameObject().GetComponent<PlayerHealth>();
    Frames(60);  // past the grace of a fresh character
    // Two hits in one frame both report the death.
    health->ApplyDamage(1, DamageType::Kinetic);
    health->ApplyDamage(1, DamageType::Kinetic);
    // The template's burst is 48 drops in a pool of 56: a second burst would fill the pool.
    EXPECT_EQ(effects->bloodParticle->aliveCount(), 48) << "one burst, not two";
    // The burst shares the body's x but starts more than 0.3 above the feet.
    EXPECT_NEAR(effects->bloodParticle->transform().position().x, feet.x, 1e-4f);
    EXPECT_GT(effects->bloodParticle->transform().position().y, feet.y + 0.3f)
        << "from the body, not the feet";
    // No frame has run since the hits, so the shake must have been started by the damage calls
    // themselves.
    EXPECT_GT(follow->remainingShakeSeconds(), 0.0f);
}

TEST_F(DeathAndDustTest, LandingAndRunningRaiseDustButStoppingOnFlatGroundDoesNot) {
    // The floor's top is at y 0, so a start at y 4 leaves a real fall before the first landing.
    Tarn::Player* player = SpawnPlayer({0, 4}, 0);
    gv::ParticleEmitter& landing = Emitter(*player, "LandingDust");
    gv::ParticleEmitter& run = Emitter(*player, "RunDust");
    ASSERT_TRUE(RunUntil([&] { return player->state == Tarn::PlayerState::Falling; }));
    // The control for the check after the landing: no dust may come from the spawn or from the
    // fall itself.
    EXPECT_EQ(landing.aliveCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return player->state == Tarn::PlayerState::Standing; }));
    EXPECT_GT(landing.aliveCount(), 0) << "a landing from a fall";

    stickX = 1;
    ASSERT_TRUE(RunUntil([&] { return player->state == Tarn::PlayerState::Running; }));
    Frames(20);
    EXPECT_TRUE(run.isPlaying());
    EXPECT_GT(run.aliveCount(), 0);
    // Removes what is left of the first landing, so that a count of zero after the stop means no
    // new dust was raised.
    landing.Clear();
    stickX = 0;
    ASSERT_TRUE(RunUntil([&] { return player->state == Tarn::PlayerState::Standing; }));
    // Asks only whether the emitter still plays, because dust raised during the run may live on
    // for a while after the stop.
    EXPECT_FALSE(run.isPlaying());
    EXPECT_EQ(landing.aliveCount(), 0) << "coming to a stop is no landing";

    PressJump();
    // A jump has an emitter of its own, JumpPuff, so this waits for its first live particle
    // instead of looking at the landing dust.
    ASSERT_TRUE(RunUntil([&] { return Emitter(*player, "JumpPuff").aliveCount() > 0; }, 5));
}

}  // namespace
}  // namespace playertest
