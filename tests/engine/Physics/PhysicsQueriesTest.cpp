#include <gtest/gtest.h>

#include <vector>

#include "engine/Physics/EdgeCollider2D.h"
#include "engine/Physics/SolidGrid.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Physics/PhysicsTestWorld.h"

namespace gv {
namespace {

class PhysicsQueriesTest : public testing::PhysicsTestWorld {};

TEST_F(PhysicsQueriesTest, RayReportsTheNearestColliderWithItsDistance) {
    GameObject* far = StaticBox("Far", {8, 0}, {2, 2});
    GameObject* near = DynamicBox("Near", {4, 0}, {2, 2});
    (void)far;

    // The direction need not be of unit length.
    RaycastHit2D hit = physics.Raycast({0, 0}, {5, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near->GetComponent<Collider2D>());
    EXPECT_EQ(hit.rigidbody, near->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hit.gameObject(), near);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.fraction, 3.0f / 20.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    // Too short to reach, or pointing away: nothing.
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 2.9f));
    EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0}, 20.0f));
    // No direction or no length never trips Box2D.
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}, 5.0f));
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 0.0f));
    // A body-less collider reports no body.
    EXPECT_EQ(physics.Raycast({20, 0}, {-1, 0}).rigidbody, nullptr);
}

TEST_F(PhysicsQueriesTest, RayStartingInsideAColliderIsReportedOnlyWhenQueriesStartInColliders) {
    GameObject* inside = StaticBox("Inside", {0, 0}, {2, 2});
    GameObject* beyond = StaticBox("Beyond", {5, 0}, {2, 2});

    physics.SetQueriesStartInColliders(true);
    RaycastHit2D hit = physics.Raycast({0.5f, 0}, {1, 0}, 10.0f);
    EXPECT_EQ(hit.gameObject(), inside);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.fraction, 0.0f);
    EXPECT_EQ(hit.point, Vec2(0.5f, 0));
    // Even a ray of no length finds the collider it starts in.
    EXPECT_EQ(physics.Raycast({0.5f, 0}, {1, 0}, 0.0f).gameObject(), inside);

    physics.SetQueriesStartInColliders(false);
    hit = physics.Raycast({0.5f, 0}, {1, 0}, 10.0f);
    EXPECT_EQ(hit.gameObject(), beyond);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, TriggersAreSkippedByEveryQueryWhenQueriesHitTriggersIsOff) {
    GameObject* trigger = StaticBox("Trigger", {3, 0}, {1, 1}, 0, true);
    GameObject* wall = StaticBox("Wall", {6, 0}, {1, 1});
    std::vector<Collider2D*> found;
    std::vector<RaycastHit2D> hits;

    physics.SetQueriesHitTriggers(true);
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}).gameObject(), trigger);
    EXPECT_EQ(physics.OverlapCircleAll({3, 0}, 0.2f, LayerSet::All(), found), 1u);
    EXPECT_EQ(physics.OverlapPoint({3, 0}), trigger->GetComponent<Collider2D>());
    EXPECT_EQ(physics.LinecastAll({0, 0}, {10, 0}, LayerSet::All(), hits), 2u);

    physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}).gameObject(), wall);
    EXPECT_EQ(physics.OverlapCircleAll({3, 0}, 0.2f, LayerSet::All(), found), 0u);
    EXPECT_EQ(physics.OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(physics.LinecastAll({0, 0}, {10, 0}, LayerSet::All(), hits), 1u);
}

TEST_F(PhysicsQueriesTest, SegmentReportsEveryColliderOnceInDistanceOrder) {
    // Made far to near, so that creation order cannot pass for distance order.
    GameObject* c = StaticBox("C", {9, 0}, {1, 1});
    GameObject* b = StaticBox("B", {6, 0}, {1, 1});
    GameObject* a = StaticBox("A", {3, 0}, {1, 1});
    // A merged ground of two separate blocks on the segment counts once, at its nearest shape.
    GameObject* ground = world.CreateObject("Ground");
    auto* tiles = ground->AddComponent<TilemapCollider2D>();
    SolidGrid grid(0, -3, 12, 1);
    grid.SetSolid(1, 0, true);
    grid.SetSolid(10, 0, true);
    tiles->SetSolidGrid(grid);
    ASSERT_EQ(tiles->shapeCount(), 2u);

    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(physics.LinecastAll({0, -2.5f}, {12, -2.5f}, LayerSet::All(), hits), 1u);
    EXPECT_EQ(hits[0].gameObject(), ground);
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-3f);

    ASSERT_EQ(physics.LinecastAll({0, 0.2f}, {12, 0.2f}, LayerSet::All(), hits), 3u);
    EXPECT_EQ(hits[0].gameObject(), a);
    EXPECT_EQ(hits[1].gameObject(), b);
    EXPECT_EQ(hits[2].gameObject(), c);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);

    // Started inside A: A first at distance 0, then the rest.
    physics.SetQueriesStartInColliders(true);
    ASSERT_EQ(physics.RaycastAll({3, 0.2f}, {1, 0}, 12.0f, LayerSet::All(), hits), 3u);
    EXPECT_EQ(hits[0].gameObject(), a);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].gameObject(), b);
}

TEST_F(PhysicsQueriesTest, LayerMasksFilterRaysAndOverlaps) {
    constexpr int kEnemy = 9;
    constexpr int kWall = 10;
    GameObject* enemy = DynamicBox("Enemy", {4, 0}, {1, 1}, kEnemy);
    GameObject* wall = StaticBox("Wall", {2, 0}, {1, 1}, kWall);
    std::vector<Collider2D*> found;

    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 10.0f, LayerSet::Of({kEnemy})).gameObject(), enemy);
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 10.0f, LayerSet::Of({kEnemy, kWall})).gameObject(), wall);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 10.0f, LayerSet::None()));

    // The circle reaches the wall's edge at x = 1.5 and the enemy's at 3.5.
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 3.0f, LayerSet::All(), found), 1u);
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 3.6f, LayerSet::All(), found), 2u);
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 3.6f, LayerSet::Of({kEnemy}), found), 1u);
    EXPECT_EQ(found[0], enemy->GetComponent<Collider2D>());
    // Inside the circle's box but not the circle: the corner of a box off the diagonal.
    StaticBox("Corner", {3, 3}, {1, 1});
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 3.0f, LayerSet::Of({0})), nullptr);
    EXPECT_EQ(physics.OverlapPoint({4.4f, 0.4f}, LayerSet::Of({kEnemy})), enemy->GetComponent<Collider2D>());
    EXPECT_EQ(physics.OverlapPoint({4.6f, 0}), nullptr);
}

TEST_F(PhysicsQueriesTest, CollidersFollowTheirTransformAndLeaveQueriesWhenDisabled) {
    GameObject* door = StaticBox("Door", {3, 0}, {1, 1});
    ASSERT_TRUE(physics.Raycast({0, 0}, {1, 0}, 10.0f));

    // Moved by code (a tween, say): the shape follows on the next step.
    door->transform().SetPosition({3, 5, 0});
    Steps(1);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 10.0f));
    EXPECT_TRUE(physics.Raycast({0, 5}, {1, 0}, 10.0f));

    door->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_FALSE(physics.Raycast({0, 5}, {1, 0}, 10.0f));
    door->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_TRUE(physics.Raycast({0, 5}, {1, 0}, 10.0f));

    // A laser beam: a two-point edge set at run time, in the object's local frame.
    GameObject* beam = world.CreateObject("Beam");
    beam->transform().SetPosition({10, 0, 0});
    auto* edge = beam->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, -2}, {0, 2}});
    RaycastHit2D hit = physics.Raycast({8, 1}, {1, 0}, 5.0f);
    EXPECT_EQ(hit.gameObject(), beam);
    EXPECT_NEAR(hit.distance, 2.0f, 0.02f);
    // Edges stop rays from either side.
    EXPECT_EQ(physics.Raycast({12, 1}, {-1, 0}, 5.0f).gameObject(), beam);
    EXPECT_NEAR(edge->bounds().min.y, -2.0f, 1e-4f);
}

}  // namespace
}  // namespace gv
