/*
 * Puts enemies built from detectors, checkers, movements, weapons and AIs into a stepped physics
 * world and judges them by what shows: position, speed, lamp colour, shots and gun angle. The
 * fixture's helpers add the common parts, and Run steps the world while counting frames. A
 * weapon's shot stores that count, so delays are measured as differences between frame numbers.
 * Tests that loop over cases destroy the enemy after each round, because the world lives as long
 * as the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Core/Layers.h"
#include "engine/Math/Mathf.h"
#include "engine/Render/SpriteRenderer.h"
#include "game/Messenger/Messenger.h"
#include "game/World/Enemies/AIs/ActiveTurretAI.h"
#include "game/World/Enemies/AIs/FrogAI.h"
#include "game/World/Enemies/AIs/RunAI.h"
#include "game/World/Enemies/AIs/StandOnShootAI.h"
#include "game/World/Enemies/AIs/StaticOneShotAI.h"
#include "game/World/Enemies/AIs/TurretAI.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/CircleDetector.h"
#include "game/World/Enemies/EnemyDeathNotifier.h"
#include "game/World/Enemies/EnemyTestWorld.h"
#include "game/World/Enemies/Movements/BasicMovement.h"
#include "game/World/Enemies/Movements/GravityPillow.h"
#include "game/World/Enemies/Signal.h"
#include "game/World/Enemies/Weapons/NullWeapon.h"
#include "game/World/Health/Health.h"

using namespace enemytest;

namespace {

// Lamp colours are compared exactly, so these two must equal the colours that Signal paints.
const gv::Color kLampOn{0, 1, 0, 1};
const gv::Color kLampOff{1, 0, 0, 1};
// Converts seconds to frame counts, so it has to stay the inverse of kFrameSeconds: 50 frames of
// 0.02 s each.
constexpr int kFramesPerSecond = 50;

class EnemyBehaviourTest : public EnemyTestWorld {
protected:
    // The component fields refer to layers by name, such as "Player" in a target mask, so the
    // names are registered before a test assembles anything.
    EnemyBehaviourTest() {
        gv::Layers::SetName(kGround, "Ground");
        gv::Layers::SetName(kPlayer, "Player");
        gv::Layers::SetName(kEnemy, "Enemy");
    }
    // Layer names are global and would otherwise carry over into the next test.
    ~EnemyBehaviourTest() override { gv::Layers::ResetToBuiltIn(); }

    // The enemy's body and collider, a lamp, and a detector that sees the player anywhere nearby.
    void Body(gv::GameObject& o, bool gravity = true) {
        o.SetLayer(kEnemy);
        auto* body = o.AddComponent<gv::Rigidbody2D>();
        body->SetFreezeRotation(true);
        // Without gravity an enemy hangs where it was placed, so a test that is not about walking
        // on ground needs no floor.
        if (!gravity) body->SetGravityScale(0);
        o.AddComponent<gv::BoxCollider2D>()->SetSize({0.8f, 0.8f});
        // The fixture remembers one lamp, that of the body built last, and LampOn and LampOff
        // refer to it.
        lamp = o.AddComponent<gv::SpriteRenderer>();
        o.AddComponent<Signal>()->m_spriteRenderer = lamp;
        // Targets are placed at most 5 units from the enemy's start, well within the radius of 20,
        // so tests make the player seen or lost by switching it on or off, not by distance.
        With(o.AddComponent<CircleDetector>(), {{"radius", 20}, {"targetMask", {"Player"}}});
    }
    // The body is 0.8 wide, so the offset of 0.4 starts the check at its front edge, and the ray
    // of 0.3 ends 0.7 from the centre.
    void Walker(gv::GameObject& o) {
        With(o.AddComponent<BasicMovement>(), {});
        With(o.AddComponent<ForwardChecker>(),
             {{"offset", {0.4, 0}}, {"rayLength", 0.3}, {"verticalSeparation", 0.6}, {"collisionMask", {"Ground"}}});
    }
    // The offset of -0.4 is the underside of the body; ground counts as present up to 0.5 below
    // it.
    void Feet(gv::GameObject& o) {
        With(o.AddComponent<HorizontalChecker>(),
             {{"offset", {0, -0.4}}, {"rayLength", 0.5}, {"horizontalSeparation", 1.6}, {"collisionMask", {"Ground"}}});
    }
    NullWeapon* Gun(gv::GameObject& o, float reloadSeconds = 1.0f) {
        auto* weapon = With(o.AddComponent<NullWeapon>(), {{"reloadTime", reloadSeconds}});
        // Records the frame of the shot itself, which comes later than the AI's order to fire.
        weapon->Activated.Subscribe([this] { shots.push_back(frame); });
        return weapon;
    }
    // An aiming sentry with its barrel as the child "Gun".
    ActiveTurretAI* Sentry(gv::GameObject& o, nlohmann::json fields) {
        gv::GameObject* barrel = world.CreateObject("Gun");
        barrel->transform().SetParent(&o.transform(), false);
        fields["gun"] = "Gun";
        return With(o.AddComponent<ActiveTurretAI>(), fields);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counts before stepping, so a shot during the first frame is recorded as 1, and
            // between calls the counter holds the last finished frame.
            ++frame;
            world.Frame(kFrameSeconds);
        }
    }
    // Runs frames until `done` holds, at most ten seconds' worth; false when it never did.
    template <class Done>
    bool RunUntil(Done done) {
        // Tests the condition before each frame, so one that already holds costs no time; the
        // check after the loop covers the 500th frame.
        for (int i = 0; i < 10 * kFramesPerSecond; ++i) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }
    bool LampOn() const { return lamp->color() == kLampOn; }
    bool LampOff() const { return lamp->color() == kLampOff; }

    gv::SpriteRenderer* lamp = nullptr;
    std::vector<int> shots;  // frames in which a shot happened
    int frame = 0;
};

TEST_F(EnemyBehaviourTest, RunnerPatrolsBetweenALedgeAndAWallWithoutFalling) {
    Ground({0, -0.5f}, {10, 1});   // floor from x -5 to 5, top at y 0; its left end is a ledge
    Ground({3.5f, 1.0f}, {1, 2});  // a wall whose face is at x 3
    // The body is 0.4 from centre to underside, so at 0.45 it starts just above the floor and
    // settles at about 0.4.
    gv::GameObject* runner = Assemble("Runner", {0, 0.45f}, [&](gv::GameObject& o) {
        Body(o);
        Walker(o);
        Feet(o);
        o.AddComponent<RunAI>();
    });
    // The starting extremes lie far outside the level, so the first frame replaces them.
    float lowestY = 1e9f, leftmost = 1e9f, rightmost = -1e9f;
    int turns = 0;
    float facing = 1.0f;
    for (int i = 0; i < 12 * kFramesPerSecond; ++i) {
        Run(1);
        const gv::Vec3 p = runner->transform().position();
        lowestY = std::min(lowestY, p.y);
        leftmost = std::min(leftmost, p.x);
        rightmost = std::max(rightmost, p.x);
        // A turn shows as a change in the sign of the horizontal scale; 1 is facing right.
        if (runner->transform().localScale().x != facing) {
            facing = runner->transform().localScale().x;
            ++turns;
        }
    }
    // Standing on the floor puts the centre at about 0.4, so dropping below 0.3 would mean it had
    // left the floor.
    EXPECT_GT(lowestY, 0.3f) << "never walked off the floor";
    EXPECT_GT(leftmost, -5.0f) << "turned at the ledge";
    EXPECT_LT(leftmost, -3.5f) << "reached the ledge";
    EXPECT_LT(rightmost, 3.0f) << "turned at the wall";
    EXPECT_GT(rightmost, 2.0f) << "reached the wall";
    EXPECT_GE(turns, 4) << "patrols back and forth";
}

TEST_F(EnemyBehaviourTest, RunnerKeepsSprintingForItsInertiaAfterLosingThePlayer) {
    RunAI* ai = nullptr;
    BasicMovement* movement = nullptr;
    Assemble("Runner", {0, 0}, [&](gv::GameObject& o) {
        // It floats and has no Feet, so there is no ledge to turn at and only the player affects
        // the speed.
        Body(o, false);
        Walker(o);
        movement = o.GetComponent<BasicMovement>();
        ai = o.AddComponent<RunAI>();
    });
    (void)ai;
    gv::GameObject* player = Target("Player", {0, 3});
    Run(2);
    EXPECT_EQ(movement->speed, RunAI::kDefaultRunSpeed);
    EXPECT_TRUE(LampOn());

    // Lost: detection runs every fifth step, so it notices within 5 frames; then one second of sprint.
    player->SetActive(false);
    DetectorBase* detector = movement->gameObject().GetComponent<DetectorBase>();
    ASSERT_TRUE(RunUntil([&] { return !detector->isTargetDetected(); }));
    const int lostFrame = frame;
    // 48 frames after the loss is still within the second of 50, and the 3 frames further down
    // lead to 51, just past it.
    Run(kFramesPerSecond - 2);
    EXPECT_EQ(movement->speed, RunAI::kDefaultRunSpeed) << "frame " << frame - lostFrame << " after the loss";
    Run(3);
    EXPECT_EQ(movement->speed, RunAI::kDefaultWalkSpeed);
    EXPECT_TRUE(LampOff());

    // Seen again within the second: the sprint goes on past the old deadline.
    player->SetActive(true);
    // Six frames are more than the detector's interval of five, so the player is certain to be
    // seen again.
    Run(6);
    player->SetActive(false);
    ASSERT_TRUE(RunUntil([&] { return !detector->isTargetDetected(); }));
    // Half of the inertia has passed when the player returns. The following 50 frames end 75 after
    // the loss, where an uncancelled deadline would already have slowed the runner.
    Run(kFramesPerSecond / 2);
    player->SetActive(true);
    Run(kFramesPerSecond);
    EXPECT_EQ(movement->speed, RunAI::kDefaultRunSpeed);
}

TEST_F(EnemyBehaviourTest, RunnerThatMeetsAWallWhileSprintingTurnsAndWalksWithItsLampOff) {
    BasicMovement* movement = nullptr;
    gv::GameObject* runner = Assemble("Runner", {0, 0}, [&](gv::GameObject& o) {
        Body(o, false);
        Walker(o);
        movement = o.GetComponent<BasicMovement>();
        o.AddComponent<RunAI>();
    });
    Ground({3.0f, 0}, {1, 4});  // face at x 2.5
    Target("Player", {1, 3});
    Run(2);
    ASSERT_EQ(movement->speed, RunAI::kDefaultRunSpeed);
    ASSERT_TRUE(RunUntil([&] { return runner->transform().localScale().x < 0; }));
    EXPECT_EQ(movement->speed, RunAI::kDefaultWalkSpeed);
    EXPECT_TRUE(LampOff());
    EXPECT_TRUE(runner->GetComponent<DetectorBase>()->IsDetected()) << "still sees the player";
    // The detector searches about ten times in this second and keeps finding the player, but a
    // target that was never lost does not count as a new sighting.
    Run(kFramesPerSecond);
    EXPECT_EQ(movement->speed, RunAI::kDefaultWalkSpeed) << "no new sighting, no sprint";
}

TEST_F(EnemyBehaviourTest, GunshipLandsToShootAndResumesOrAbortsWhenThePlayerIsLost) {
    struct Case {
        float loseAfterLockSeconds;  // < 0: never
        bool shot;
        float resumeAfterLockSeconds;
    };
    // With the player in view the shot comes half a second into the lock and the lock ends after 1
    // s. Losing the player at 0.3 s ends it there, before the shot.
    const Case cases[] = {{-1.0f, true, 1.0f}, {0.3f, false, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loseAfterLockSeconds);
        shots.clear();
        StandOnShootAI* ai = nullptr;
        MovementBase* movement = nullptr;
        GravityPillow* pillow = nullptr;
        gv::GameObject* ship = Assemble("Gunship", {0, 0}, [&](gv::GameObject& o) {
            Body(o, false);
            Walker(o);
            Feet(o);
            Gun(o);
            pillow = With(o.AddComponent<GravityPillow>(), {{"repulsion", 0.1}});
            ai = o.AddComponent<StandOnShootAI>();
        });
        movement = ship->GetComponent<MovementBase>();
        Ground({0, -1.0f}, {40, 1});  // under its feet, so it never turns at a drop
        gv::GameObject* player = Target("Player", {0, 3});

        ASSERT_TRUE(RunUntil([&] { return ai->isLocked; }));
        const int lockFrame = frame;
        // Locking halts the movement and switches the pillow off; both must be back once the lock
        // ends, whether or not a shot was fired.
        EXPECT_FALSE(movement->IsMoving());
        EXPECT_FALSE(pillow->enabled());
        if (c.loseAfterLockSeconds >= 0) {
            // Gone before the detector's search that falls in that moment.
            Run(static_cast<int>(c.loseAfterLockSeconds * kFramesPerSecond) - 5);
            player->SetActive(false);
        }
        ASSERT_TRUE(RunUntil([&] { return !ai->isLocked; }));
        // The tolerance of 0.11 s is 5.5 frames, just over one detector interval.
        EXPECT_NEAR((frame - lockFrame) / float(kFramesPerSecond), c.resumeAfterLockSeconds, 0.11f);
        EXPECT_TRUE(movement->IsMoving());
        EXPECT_TRUE(pillow->enabled());
        if (c.shot) {
            ASSERT_EQ(shots.size(), 1u);
            // The weapon's shot itself comes a frame after Fire.
            EXPECT_NEAR((shots[0] - lockFrame) / float(kFramesPerSecond), 0.5f, 0.05f);
        } else {
            // Waits a full second more, so that a shot that was merely delayed would show up as
            // well.
            Run(kFramesPerSecond);
            EXPECT_TRUE(shots.empty());
        }
        world.DestroyImmediate(ship);
        world.DestroyImmediate(player);
    }
}

TEST_F(EnemyBehaviourTest, OneShotTrapFiresOnlyOnItsFirstSightingUntilReset) {
    StaticOneShotAI* ai = nullptr;
    Assemble("Mine", {0, 0}, [&](gv::GameObject& o) {
        Body(o, false);
        // The reload of 0.1 s is over long before the 20 frames are, so reloading cannot be what
        // holds back a second shot.
        Gun(o, 0.1f);
        ai = o.AddComponent<StaticOneShotAI>();
    });
    gv::GameObject* player = Target("Player", {0, 3});
    Run(20);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_TRUE(LampOn());

    player->SetActive(false);  // seen again later: nothing
    // Ten frames span two detector searches, so the loss is registered and the return is a real
    // second sighting.
    Run(10);
    player->SetActive(true);
    Run(20);
    EXPECT_EQ(shots.size(), 1u);

    ai->Reset();
    EXPECT_TRUE(LampOff());
    // After the reset the player has to vanish and come back, since the trap reacts to a sighting
    // and not to a target that stays in view.
    player->SetActive(false);
    Run(10);
    player->SetActive(true);
    Run(10);
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(EnemyBehaviourTest, TurretLampShinesFromTheShotUntilTheReload) {
    Assemble("Turret", {0, 0}, [&](gv::GameObject& o) {
        Body(o, false);
        Gun(o, 0.5f);
        o.AddComponent<TurretAI>();
    });
    Target("Player", {0, 3});
    Run(5);  // first decision: fire
    EXPECT_TRUE(LampOn());
    Run(10);
    ASSERT_EQ(shots.size(), 1u);
    Run(25);  // reloaded after 0.5 s, and the next decision fires again
    EXPECT_EQ(shots.size(), 2u);
    // This makes 140 frames in all. A reload of 25 frames plus the wait for the next decision is
    // about 30 per shot, which leaves room for five.
    Run(2 * kFramesPerSecond);
    EXPECT_GE(shots.size(), 5u);
}

TEST_F(EnemyBehaviourTest, SentryLocksOnlyOnTargetsStrictlyInsideItsFiringCone) {
    struct Case {
        float degreesOffBarrel;
        bool locks;
    };
    // Tests both sides of the 15 degree limit, with the limit itself counted as outside, and one
    // negative angle to show that the cone is symmetric.
    const Case cases[] = {{14.9f, true}, {15.0f, false}, {15.1f, false}, {-14.9f, true}, {40.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degreesOffBarrel);
        ActiveTurretAI* ai = nullptr;
        gv::GameObject* sentry = Assemble("Sentry", {0, 0}, [&](gv::GameObject& o) {
            Body(o, false);
            Gun(o);
            ai = Sentry(o, {{"rotationSpeed", 0}});  // the barrel stays up
        });
        const float radians = c.degreesOffBarrel * gv::Mathf::Deg2Rad;
        // The angle is measured from straight up, so sine gives x and cosine gives y: 14.9 degrees
        // at distance 5 is about (1.29, 4.83).
        gv::GameObject* player = Target("Player", {5 * std::sin(radians), 5 * std::cos(radians)});
        Run(2);
        EXPECT_EQ(ai->isGunLocked(), c.locks);
        world.DestroyImmediate(sentry);
        world.DestroyImmediate(player);
    }
}

TEST_F(EnemyBehaviourTest, SentryTurnsTowardThePlayerAndBackToRest) {
    gv::GameObject* gun = nullptr;
    Assemble("Sentry", {0, 0}, [&](gv::GameObject& o) {
        Body(o, false);
        Gun(o);
        Sentry(o, nlohmann::json::object());
        gun = &o.transform().Find("Gun")->gameObject();
    });
    gv::GameObject* player = Target("Player", {-4, 0});  // 90 degrees to the left of straight up
    // 25 frames are half a second, which at 90 degrees per second turns the barrel from 0 to 45;
    // positive angles go to the left.
    Run(kFramesPerSecond / 2);
    EXPECT_NEAR(gun->transform().rotation(), 45.0f, 2.0f) << "90 degrees per second";
    // Inside the cone it locks, and holds still for the lock.
    auto* ai = gun->transform().parent()->gameObject().GetComponent<ActiveTurretAI>();
    ASSERT_TRUE(RunUntil([&] { return ai->isGunLocked(); }));
    const float lockedAt = gun->transform().rotation();
    // The target is at 90 and the cone reaches 15 to each side, so the lock begins at about 75.
    EXPECT_NEAR(lockedAt, 75.0f, 2.0f);
    // 50 * 4 / 10 is 20 frames or 0.4 s, short enough to end while the gun is still locked.
    Run(kFramesPerSecond * 4 / 10);
    EXPECT_EQ(gun->transform().rotation(), lockedAt);
    Run(2 * kFramesPerSecond);
    EXPECT_NEAR(gun->transform().rotation(), 90.0f, 0.5f);

    player->SetActive(false);
    // The way back is 90 degrees, one second of turning; the rest leaves time to notice the loss.
    Run(3 * kFramesPerSecond);
    // DeltaAngle takes the shortest way round, so a rest angle reported near 360 also counts as 0.
    EXPECT_NEAR(gv::Mathf::DeltaAngle(gun->transform().rotation(), 0.0f), 0.0f, 0.5f) << "back at rest";
    EXPECT_TRUE(LampOff());
}

TEST_F(EnemyBehaviourTest, FrogJumpsOnlyOverObstaclesWithHeadroomAndAFreeDiagonal) {
    struct Case {
        const char* name;
        bool obstacle;
        bool ceiling;
        bool jumps;
    };
    const Case cases[] = {{"step ahead", true, false, true},
                          {"step under a low ceiling", true, true, false},
                          {"open floor", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shots.clear();
        FrogAI* frog = nullptr;
        gv::GameObject* o = Assemble("Frog", {0, 0.45f}, [&](gv::GameObject& f) {
            Body(f);
            Walker(f);
            Feet(f);
            Gun(f);
            // The distances fit the level below: the step's face at 1.1 is within the forward 1.5,
            // and the ceiling 1.3 above the centre is within the upward 1.5 and blocks the jump.
            frog = With(f.AddComponent<FrogAI>(), {{"fallOffset", {0.8, 0}},
                                                   {"fallDistance", 2},
                                                   {"jumpForwardDistance", 1.5},
                                                   {"jumpUppDistance", 1.5},
                                                   {"layerMask", {"Ground"}}});
        });
        std::vector<gv::GameObject*> level{Ground({0, -0.5f}, {20, 1})};
        if (c.obstacle) level.push_back(Ground({1.6f, 0.5f}, {1, 1}));  // face at x 1.1, top at y 1
        if (c.ceiling) level.push_back(Ground({0, 2.0f}, {4, 0.5f}));   // 1.3 above the frog's centre
        Run(1);
        EXPECT_EQ(frog->CheckJump(), c.jumps);
        Run(6);  // the first decision, and the shot a frame later
        // The frog uses its weapon when it jumps, so a recorded shot shows that the AI acted on
        // the same answer CheckJump gave.
        EXPECT_EQ(!shots.empty(), c.jumps);
        world.DestroyImmediate(o);
        // The level pieces have to go too, or the step from one case would still stand in the open
        // floor case.
        for (gv::GameObject* g : level) world.DestroyImmediate(g);
    }
}

TEST_F(EnemyBehaviourTest, AnEnemysDeathIsToldOnTheBusOnceEvenWhenHitAgainWhileDying) {
    int enemyDeaths = 0;
    Messenger::SetObserver([&](std::string_view name, Messenger::Args) {
        if (name == "OnEnemyDied") ++enemyDeaths;
    });
    Health* health = nullptr;
    Assemble("Runner", {0, 0}, [&](gv::GameObject& o) {
        // With 2 health and hits of 1, the first hit only wounds, the second kills and the third
        // strikes an enemy that is already dead.
        health = With(o.AddComponent<Health>(), {{"m_maxValue", 2}, {"m_destroyOnDie", true}});
        o.AddComponent<EnemyDeathNotifier>();
    });
    Run(1);
    health->ApplyDamage(1, DamageType::Kinetic);
    EXPECT_EQ(enemyDeaths, 0);
    health->ApplyDamage(1, DamageType::Kinetic);
    health->ApplyDamage(1, DamageType::Kinetic);  // same frame, still there
    EXPECT_EQ(enemyDeaths, 1);
    // The observer outlives the test and holds a reference to the local counter, so it must be
    // removed before the function returns.
    Messenger::SetObserver(nullptr);
}

}  // namespace
