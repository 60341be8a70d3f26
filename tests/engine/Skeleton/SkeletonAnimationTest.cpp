#include "engine/Skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Skeleton/SkeletonLoader.h"

namespace gv {
namespace {

// A coin on a swinging arm: the arm turns a quarter in half a second, then the coin is hidden.
const char* kCoinRig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
  "slots": [{"name": "coin", "bone": "arm", "attachment": "coin"}],
  "skins": {"default": {"coin": {"coin": {"region": "pickup/coin"}}}},
  "animations": {"swing": {"duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
      "slots": {"coin": {"attachment": [{"time": 0, "name": "coin"}, {"time": 0.5, "name": null}]}}}}
})";

TEST(SkeletonAnimationTest, FollowsItsObjectAnimatesWithTheFrameAndDrawsItsAttachments) {
    World world;
    world.CreateObject("Camera")->AddComponent<Camera>();
    Renderer renderer;
    ASSERT_TRUE(renderer.AttachOffscreen(320, 180, world));
    auto* rig = world.CreateObject("Hero")->AddComponent<SkeletonAnimation>();
    rig->transform().SetPosition({2, 0, 0});
    rig->SetData(SkeletonLoader::Parse(kCoinRig, "coin.json"));
    rig->state().SetAnimation(0, "swing", false);

    world.Frame(0.25f);
    const Bone& arm = *rig->skeleton().FindBone("arm");
    EXPECT_NEAR(arm.worldX, 3.0f, 1e-4f);
    EXPECT_GT(arm.rotationDegrees, 0.0f);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 1);

    for (int i = 0; i < 10; ++i) world.Frame(0.1f);
    EXPECT_NEAR(arm.rotationDegrees, 90.0f, 1e-4f);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 0);  // the coin is hidden by then
}

TEST(SkeletonAnimationTest, RebuildNoticeFollowsNewRigDataAndSkinChangesOnly) {
    World world;
    auto* rig = world.CreateObject("Hero")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(rig->valid());
    int rebuilds = 0;
    rig->OnRebuild.Subscribe([&] { ++rebuilds; });
    rig->SetData(SkeletonLoader::Parse(kCoinRig, "coin.json"));
    EXPECT_TRUE(rig->valid());
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(rig->ChangeSkin("no such skin"));
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(rig->ChangeSkin("default"));
    EXPECT_EQ(rebuilds, 2);
}

}  // namespace
}  // namespace gv
