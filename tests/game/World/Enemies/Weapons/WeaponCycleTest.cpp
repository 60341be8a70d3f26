/*
 * Checks the cycle shared by the weapons: Fire, a delay, the shot with its Activated event, a
 * reload, then Ready. A minimal weapon counts its shots while EventCounts records the events and
 * their game times. The tests interrupt the cycle at each stage by firing again, resetting,
 * switching off or destroying the weapon. Each runs on for a while afterwards, so a leftover shot
 * or event would be seen.
 */
#include <gtest/gtest.h>

#include "WeaponTestWorld.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

namespace {

using weapons_test::EventCounts;
using weapons_test::kFrameSeconds;

class CountingWeapon : public WeaponBase {
    GV_COMPONENT(CountingWeapon)
public:
    int shots = 0;

protected:
    void Shot() override { ++shots; }
};

// Fires from its Update, as enemy behaviours do.
class Trigger : public gv::Component {
    GV_COMPONENT(Trigger)
public:
    WeaponBase* weapon = nullptr;
    bool fire = false;
    void Update() override {
        if (!fire) return;
        fire = false;
        // Two calls in one frame: the first starts the cycle, and the second finds the weapon busy
        // and must do nothing.
        weapon->Fire();
        weapon->Fire();
    }
};

class WeaponCycleTest : public weapons_test::WeaponTestWorld {
protected:
    WeaponCycleTest() {
        object = world.CreateObject("Gun");
        weapon = object->AddComponent<CountingWeapon>();
        // The handlers keep the address of counts, so it has to stay in place as long as the
        // weapon can raise events.
        counts.Listen(*weapon);
        Frames(1);
    }
    gv::GameObject* object = nullptr;
    CountingWeapon* weapon = nullptr;
    EventCounts counts;
};

TEST_F(WeaponCycleTest, AnUndelayedShotFromUpdateComesOnTheNextFrameOnce) {
    weapon->activationDelay = 0.0f;
    auto* trigger = object->AddComponent<Trigger>();
    trigger->weapon = weapon;
    Frames(1);  // its Start
    trigger->fire = true;
    Frames(1);
    EXPECT_FALSE(weapon->IsReady());
    EXPECT_EQ(weapon->shots, 0) << "not inside the frame of Fire";
    Frames(1);
    EXPECT_EQ(weapon->shots, 1);
    EXPECT_EQ(counts.activated, 1) << "the second Fire of the frame was ignored";
}

TEST_F(WeaponCycleTest, ShotAfterTheDelayReadyAfterTheReloadAndFireMeanwhileIgnored) {
    weapon->activationDelay = 0.5f;
    weapon->reloadTime = 1.0f;
    const double firedAt = Now();
    weapon->Fire();
    // The shot is due at 0.5 s and Ready at 1.5 s, so the Fire at 1.2 s falls in the reload. Had
    // it been remembered, the weapon would be busy again at 1.7 s, when IsReady is checked.
    Run(1.2);
    weapon->Fire();  // still reloading
    Run(0.5);
    EXPECT_EQ(counts.activated, 1);
    EXPECT_EQ(counts.ready, 1);
    EXPECT_NEAR(counts.activatedAt - firedAt, 0.5, 1.5 * kFrameSeconds);
    EXPECT_NEAR(counts.readyAt - firedAt, 1.5, 2.5 * kFrameSeconds);
    EXPECT_TRUE(weapon->IsReady());
    weapon->Fire();
    Run(0.6);
    EXPECT_EQ(counts.activated, 2) << "ready again, it fires again";
}

TEST_F(WeaponCycleTest, ResetCancelsThePendingShotSilentlyAndLeavesTheWeaponReady) {
    weapon->activationDelay = 0.5f;
    weapon->Fire();
    Run(0.2);
    weapon->Reset();
    EXPECT_TRUE(weapon->IsReady());
    Run(2.0);
    EXPECT_EQ(counts.activated, 0);
    EXPECT_EQ(counts.ready, 0);
    EXPECT_EQ(weapon->shots, 0);

    // Reset while reloading: ready at once, and the old reload never raises Ready.
    weapon->Fire();
    // The shot came at 0.5 s, so the reload is 0.2 s old here. The case relies on the default
    // reload lasting longer than that.
    Run(0.7);
    ASSERT_EQ(counts.activated, 1);
    weapon->Reset();
    EXPECT_TRUE(weapon->IsReady());
    Run(1.5);
    EXPECT_EQ(counts.ready, 0);
}

TEST_F(WeaponCycleTest, AWeaponSwitchedOffMidCycleIsReadyWhenSwitchedOnAgain) {
    weapon->activationDelay = 0.5f;
    weapon->Fire();
    Run(0.1);
    object->SetActive(false);
    // Well past the 0.4 s that were left of the delay, so a shot still pending would have been due
    // by now.
    Run(1.0);
    object->SetActive(true);
    EXPECT_TRUE(weapon->IsReady());
    EXPECT_EQ(counts.activated, 0);
    weapon->Fire();
    Run(0.6);
    EXPECT_EQ(counts.activated, 1);
}

TEST_F(WeaponCycleTest, ADestroyedWeaponNeverRaisesReady) {
    weapon->Fire();
    Frames(2);
    ASSERT_EQ(counts.activated, 1);
    // From here on only counts may be read; object and weapon point at something that is going
    // away.
    world.Destroy(object);
    Run(2.0);
    EXPECT_EQ(counts.ready, 0);
}

}  // namespace
