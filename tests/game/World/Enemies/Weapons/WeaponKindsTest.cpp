/*
 * Checks what three kinds of weapon do when they shoot: send out a bullet, throw their own body,
 * or spawn and fire further weapons. The fixture writes small templates that refer to each other
 * by name, the gun to its bullet and the launcher to its shot. Each test fires through the common
 * weapon interface, lets a frame or two pass so the shot can happen, and then searches the world
 * for what appeared or reads the body it changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WeaponTestWorld.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/TempAssets.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/GameComponents.h"
#include "game/World/Enemies/Weapons/ImpulseWeapon.h"
#include "game/World/Enemies/Weapons/MultiLaserWeapon.h"

namespace {

using gv::Vec2;
using gv::Vec3;

class WeaponKindsTest : public weapons_test::WeaponTestWorld {
protected:
    WeaponKindsTest() {
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        // Without gravity and as a trigger, the bullet keeps its launch velocity, which lets the
        // test compare it exactly.
        assets.Write("templates/Bullet.json", R"({"name": "Bullet", "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.1, "isTrigger": true}}]})");
        assets.Write("templates/Gun.json", R"({"name": "Gun", "components": [
            {"type": "HorizontalBasicWeapon", "fields": {"velocity": 8, "bulletPfb": "Bullet", "gun": "Gun/Muzzle"}}],
            "children": [{"name": "Muzzle", "position": [0.5, 0.25]}]})");
        assets.Write("templates/Shot.json", R"({"name": "Shot", "components": [
            {"type": "NullWeapon", "fields": {"activationDelay": 0.2}}]})");
        assets.Write("templates/Launcher.json", R"({"name": "Launcher", "components": [
            {"type": "MultiLaserWeapon", "fields": {"weaponPfb": "Shot", "count": 3}}]})");
        gv::Resources::ClearCache();
    }
    ~WeaponKindsTest() override { gv::Resources::ClearCache(); }

    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        // Finds derived types too: asking for WeaponBase returns both the launcher and the weapons
        // it spawned.
        world.FindObjectsOfType(found);
        return found;
    }

    TempAssets assets;
};

TEST_F(WeaponKindsTest, AGunSendsItsBulletFromTheMuzzleTowardWhereItFaces) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        gv::GameObject* gun = gv::Instantiate("Gun", nullptr, Vec3(2, 3, 0));
        gun->transform().SetLocalScale({facing, 1, 1});
        gun->GetComponent<WeaponBase>()->Fire();
        Frames(2);
        std::vector<gv::Body*> bullets = All<gv::Body>();
        // The gun has no body of its own, so the one body found must be the bullet.
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_EQ(bullets[0]->velocity(), Vec2(8 * facing, 0));
        // The muzzle is mirrored with the gun; the bullet left from there, unrotated.
        EXPECT_NEAR(bullets[0]->transform().position().y, 3.25f, 1e-4f);
        EXPECT_EQ(bullets[0]->transform().rotation(), 0.0f);
        // The muzzle is 0.5 ahead of the gun. Facing left it is at x = 1.5, and (1.5 - 2) * -1 =
        // 0.5 again, so one bound serves both directions. Flight since the shot only adds to it.
        EXPECT_GT((bullets[0]->transform().position().x - 2.0f) * facing, 0.4f);
        // Both objects go before the next pass, or its search would find two bullets.
        world.DestroyImmediate(gun);
        world.DestroyImmediate(&bullets[0]->gameObject());
    }
}

TEST_F(WeaponKindsTest, AJumpReplacesTheBodysVelocityMirroredWithTheFacing) {
    gv::GameObject* frog = world.CreateObject("Frog");
    frog->AddComponent<gv::CircleCollider2D>();
    auto* body = frog->AddComponent<gv::Body>();
    auto* jump = frog->AddComponent<ImpulseWeapon>();
    jump->impulse = {3, 6};
    frog->transform().SetLocalScale({-1, 1, 1});
    // A starting velocity tells replacing from adding: the mirrored impulse alone gives (-3, 6),
    // while a sum would give (2, 4).
    body->SetVelocity({5, -2});
    jump->Fire();
    Frames(1);
    EXPECT_NEAR(body->velocity().x, -3.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 6.0f, 0.2f);  // gravity may have had a step since
}

TEST_F(WeaponKindsTest, ALauncherSpawnsAndFiresCountCopiesAtItsPlaceEachRunningItsOwnCycle) {
    gv::GameObject* launcher = gv::Instantiate("Launcher", nullptr, Vec3(4, 1, 0));
    // The launcher is turned so that the check below can tell that copies take its position but
    // not its rotation.
    launcher->transform().SetRotation(30.0f);
    int copiesFired = 0;
    launcher->GetComponent<WeaponBase>()->Fire();
    Frames(2);
    std::vector<WeaponBase*> weapons = All<WeaponBase>();
    // The launcher itself and its three copies.
    ASSERT_EQ(weapons.size(), 4u);
    for (WeaponBase* weapon : weapons) {
        if (weapon->gameObject().name() == "Launcher") continue;
        EXPECT_FALSE(weapon->IsReady()) << "each copy was fired";
        EXPECT_EQ(weapon->transform().position(), Vec3(4, 1, 0));
        EXPECT_EQ(weapon->transform().rotation(), 0.0f);
        // Subscribing this late still catches each shot: the copies wait 0.2 s, or 20 frames, and
        // only two frames have run.
        weapon->Activated.Subscribe([&] { ++copiesFired; });
    }
    Run(0.3);
    EXPECT_EQ(copiesFired, 3);
}

}  // namespace
