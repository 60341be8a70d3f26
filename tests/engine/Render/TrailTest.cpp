// Trails behind moving objects: a ribbon of recent places and particles dropped along the way.

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/ParticleEmitter.h"
#include "engine/Render/ParticleTrail.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TrailRenderer.h"

using namespace gv;

namespace {

TEST(TrailRendererTest, KeepsPlacesApartByTheSpacingForItsTimeAndDrawsThemInOneCall) {
    World world;
    world.CreateObject("Camera")->AddComponent<Camera>();
    Renderer renderer;
    ASSERT_TRUE(renderer.AttachOffscreen(320, 180, world));
    auto* trail = world.CreateObject("Runner")->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.25f);

    // Ten steps of 0.1 units: a place is kept only once the object is 0.25 away from the last one.
    for (int i = 0; i < 10; ++i) {
        trail->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        trail->Advance(0.02f);
    }
    ASSERT_EQ(trail->pointCount(), 4);
    EXPECT_NEAR(trail->Point(0).x, 0.9f, 1e-4f);
    EXPECT_NEAR(trail->Point(3).x, 0.0f, 1e-4f);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 1);

    // Standing still, the places age out; a new one waits for the object to move on.
    trail->Advance(0.6f);
    EXPECT_EQ(trail->pointCount(), 1);
    trail->Clear();
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 0);
}

TEST(TrailRendererTest, AFullRingForgetsItsOldestPlaces) {
    World world;
    auto* trail = world.CreateObject("Runner")->AddComponent<TrailRenderer>();
    trail->SetTime(100.0f);
    trail->SetMinVertexDistance(0.0f);
    const int capacity = trail->capacity();
    ASSERT_GT(capacity, 1);
    for (int i = 0; i < capacity + 10; ++i) {
        trail->transform().SetPosition({static_cast<float>(i), 0, 0});
        trail->Advance(0.01f);
    }
    EXPECT_EQ(trail->pointCount(), capacity);
    EXPECT_EQ(trail->Point(0).x, static_cast<float>(capacity + 9));
    EXPECT_EQ(trail->Point(capacity - 1).x, 10.0f);
}

TEST(ParticleTrailTest, DropsOneParticlePerSpacingMovedAndNoneStandingStillOrOnATeleport) {
    World world;
    GameObject* runner = world.CreateObject("Runner");
    auto* emitter = runner->AddComponent<ParticleEmitter>();
    emitter->SetLifetime(100, 100);
    auto* trail = runner->AddComponent<ParticleTrail>();
    trail->Follow();  // the starting place
    for (int i = 1; i <= 10; ++i) {
        runner->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        trail->Follow();
    }
    EXPECT_EQ(emitter->aliveCount(), 4);  // one unit at the default 0.25 spacing
    for (int i = 0; i < 5; ++i) trail->Follow();
    EXPECT_EQ(emitter->aliveCount(), 4);
    runner->transform().SetPosition({50, 0, 0});  // a respawn far away
    trail->Follow();
    EXPECT_EQ(emitter->aliveCount(), 4);
}

}  // namespace
