// The pool's surface of springs on the real physics: its build, a body falling in and the wave it
// sends along the surface, the bow wave of a wading body, and the clamp of the surface heights.

#include <gtest/gtest.h>

#include <cmath>

#include "../Player/PlayerWorld.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Effects/Water2D.h"

namespace playertest {
namespace {

class WaterTest : public PlayerWorld {
protected:
    // A pool of the given width at the origin, with a floor under it.
    Water2D* Pool(float width = 2.0f) {
        Solid("Floor", {-5, -1.5f}, {5, -0.5f});
        gv::GameObject* object = world.CreateObject("Pool");
        object->SetLayer(*gv::Layers::NameToIndex("Water"));
        object->AddComponent<gv::BoxCollider2D>()->SetTrigger(true);
        // Fields are set before the pool is built, as a template sets them.
        object->SetActive(false);
        auto* water = object->AddComponent<Water2D>();
        water->width = width;
        object->SetActive(true);
        return water;
    }
    gv::Rigidbody2D* Ball(gv::Vec2 at) {
        gv::GameObject* ball = world.CreateObject("Ball");
        ball->SetLayer(*gv::Layers::NameToIndex("Item"));
        ball->transform().SetPosition(gv::Vec3(at));
        auto* body = ball->AddComponent<gv::Rigidbody2D>();
        ball->AddComponent<gv::CircleCollider2D>()->SetRadius(0.1f);
        return body;
    }
};

TEST_F(WaterTest, NodesMeshAndTriggerFollowTheSizeAndSpacing) {
    struct Case {
        float width;
        int nodes;
    };
    // 0.25 / 0.1 is 2.5: halves go to the even integer.
    for (Case c : {Case{2.0f, 21}, Case{0.25f, 3}}) {
        SCOPED_TRACE(c.width);
        Water2D* water = Pool(c.width);
        EXPECT_EQ(water->countOfNodes, c.nodes);
        EXPECT_EQ(water->mesh().vertices.size(), static_cast<size_t>(2 * c.nodes));
        EXPECT_EQ(water->mesh().triangles.size(), static_cast<size_t>(6 * (c.nodes - 1)));
        EXPECT_FLOAT_EQ(water->xpositions.front(), -c.width / 2);
        EXPECT_EQ(water->ypositions.front(), 0.5f);
        EXPECT_EQ(water->gameObject().GetComponent<gv::BoxCollider2D>()->size(), gv::Vec2(c.width, 1.0f));
        ASSERT_NE(water->gameObject().GetComponent<gv::MeshRenderer>(), nullptr);
    }
    Water2D* standard = Pool();
    EXPECT_NEAR(standard->xpositions.back(), 1.0f, 1e-5f);
    EXPECT_NEAR(standard->mesh().uv[20].x, 2.0f, 1e-5f) << "the texture keeps its aspect along the pool";
    EXPECT_EQ(standard->mesh().vertices[21].y, -0.5f);
}

TEST_F(WaterTest, ABodyFallingInDipsTheNearestNodeAndTheWaveRunsOneNodePerStep) {
    Water2D* water = Pool();
    Ball({0.33f, 2.0f});
    // Node 13 (x 0.3) is nearest; node 3 (x -0.7) lies one unit away, ten nodes along.
    constexpr size_t kNearest = 13, kFar = 3;
    int entered = -1;
    for (int step = 0; step < 200 && entered < 0; ++step) {
        Frame();
        if (water->velocities[kNearest] < 0.0f) entered = step;
    }
    ASSERT_GE(entered, 0) << "the ball reached the water";
    EXPECT_LE(water->velocities[kNearest], -0.5f + 0.05f);
    // The surface passes a share of every height difference to the neighbours only, so the dip
    // moves at most one node a step: the node ten nodes along keeps still for nine steps. Waves on
    // these springs run at sqrt(spread) nodes a step; by ten such node times (about 0.9 s of
    // physics) the far node has moved by at least a hundredth of the dip (the dip is clamped at min).
    const int waveSteps = static_cast<int>(std::ceil(10.0f / std::sqrt(water->spread)));
    const float dip = water->height / 2 - water->min;
    int moved = -1, reached = -1;
    for (int step = 1; step <= waveSteps && reached < 0; ++step) {
        Frame();
        if (step == 1) {
            EXPECT_LT(water->ypositions[kNearest], 0.5f) << "the dip lowered the surface where the ball fell";
        }
        const float far = std::abs(water->ypositions[kFar] - 0.5f);
        if (far > 0.0f && moved < 0) moved = step;
        if (far >= 0.01f * dip) reached = step;
    }
    EXPECT_GE(moved, 10);
    EXPECT_GT(reached, 0) << "within " << waveSteps << " steps";

    // Left alone, the springs and the damping bring the surface back to rest.
    for (int i = 0; i < 1500; ++i) Frame();
    for (float y : water->ypositions) EXPECT_NEAR(y, 0.5f, 1e-3f);
}

TEST_F(WaterTest, OnlyABodyWadingFastEnoughRaisesABowWaveAheadOfItself) {
    Water2D* water = Pool();
    struct Case {
        float speed;
        float wake;  // added to the node 0.5 ahead of the body (x 0.5: node 15)
    };
    for (Case c : {Case{0.2f, 0.0f}, Case{0.3f, 0.05f}, Case{-0.3f, 0.05f}}) {
        SCOPED_TRACE(c.speed);
        gv::Rigidbody2D* body = Ball({0.0f, 0.0f});
        body->SetBodyType(gv::BodyType::Kinematic);
        body->SetVelocity({c.speed, 0});
        const size_t ahead = c.speed > 0 ? 15 : 5;
        const float before = water->velocities[ahead];
        water->OnTriggerStay2D(*body->gameObject().GetComponent<gv::CircleCollider2D>());
        EXPECT_NEAR(water->velocities[ahead] - before, c.wake, 1e-6f);
        world.DestroyImmediate(&body->gameObject());
    }
}

TEST_F(WaterTest, ANodeThrownPastTheTopIsHeldThereByTheClamp) {
    Water2D* water = Pool();
    water->velocities[10] = 2.0f;
    water->Step();
    // Clamped to 1 in the step; the spreading of the same step may lower it by a share again.
    EXPECT_LE(water->ypositions[10], 1.0f);
    EXPECT_GT(water->ypositions[10], 0.9f);
    water->velocities[4] = -2.0f;
    water->Step();
    EXPECT_GE(water->ypositions[4], 0.25f - 0.05f);
}

}  // namespace
}  // namespace playertest
