/*
 * Checks the posed skeleton on its own, without a world or a renderer: bone transforms, skins and
 * slot attachments. The tests build a Skeleton from the shared rig data, change its public fields
 * or its skin, and read the result back. Bone and placement changes need UpdateWorldTransform
 * before world positions are read, while skin and attachment changes show at once.
 */
#include "engine/Skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "TestRig.h"

namespace gv {
namespace {

// World positions go through the sine and cosine of 90 degrees in float, which do not come out as
// exact 0 and 1.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

TEST(Skeleton, ChildBonesFollowTheirParentsRotationPositionAndScale) {
    Skeleton skeleton(test::LoadTestRig());
    // The arm sits at (1, 0) turned 90°, so the hand's (2, 0) along the arm points straight up.
    ExpectNear(skeleton.FindBone("arm")->WorldPosition(), {1, 0});
    ExpectNear(skeleton.FindBone("hand")->WorldPosition(), {1, 2});
    EXPECT_NEAR(skeleton.FindBone("hand")->WorldRotationDegrees(), 90.0f, kTolerance);
    // The hand's own x scale of 2 stretches its local x, which points up in the world.
    ExpectNear(skeleton.FindBone("hand")->LocalToWorld({1, 0}), {1, 4});

    // The root turn carries the arm's offset (1, 0) to (0, 1), so the arm lands at (10, 1). Now
    // turned 180 degrees in all, the arm sends the hand 2 units left to (8, 1).
    skeleton.FindBone("root")->rotationDegrees = 90.0f;
    skeleton.position = {10, 0};
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.FindBone("arm")->WorldPosition(), {10, 1});
    ExpectNear(skeleton.FindBone("hand")->WorldPosition(), {8, 1});
    ExpectNear(skeleton.FindBone("hand")->LocalToWorld({1, 0}), {6, 1});  // now pointing left
}

TEST(Skeleton, MirroringTheRigFlipsBonesAcrossItsPosition) {
    Skeleton skeleton(test::LoadTestRig());
    skeleton.position = {5, 0};
    // The mirror works around the skeleton's position: the arm, 1 unit right of it, goes from x 6
    // to x 4, and the hand above it follows.
    skeleton.scaleX = -1.0f;
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.FindBone("arm")->WorldPosition(), {4, 0});
    ExpectNear(skeleton.FindBone("hand")->WorldPosition(), {4, 2});
}

TEST(Skeleton, FindBoneAnswersNoneForUnknownNames) {
    Skeleton skeleton(test::LoadTestRig());
    EXPECT_EQ(skeleton.FindBone("hand")->Name(), "hand");
    EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
}

TEST(Skeleton, CombinedSkinsDressEachSlotAndFallBackToTheDefaultSkin) {
    auto data = test::LoadTestRig();
    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.SlotAttachment(0)->region, "head_plain");
    EXPECT_EQ(skeleton.SlotAttachment(2), nullptr);  // the item slot starts empty

    Skin look("look");
    look.AddSkin(*data->FindSkin("head_cat"));
    look.AddSkin(*data->FindSkin("body_knight"));
    skeleton.SetSkin(look);
    EXPECT_EQ(skeleton.SlotAttachment(0)->region, "head_cat");
    EXPECT_EQ(skeleton.SlotAttachment(1)->region, "body_knight");
    EXPECT_TRUE(skeleton.SetAttachment("item", "sword"));  // only in the default skin
    EXPECT_EQ(skeleton.SlotAttachment(2)->region, "sword");

    // A later skin replaces what an earlier one put on the same slot.
    look.AddSkin(*data->FindSkin("head_knight"));
    EXPECT_EQ(look.GetAttachment(0, "head")->region, "head_knight");
    // The look still holds two entries, since head_knight took the place of head_cat on the same
    // slot and name.
    EXPECT_EQ(look.Size(), 2u);

    EXPECT_TRUE(skeleton.SetSkin("head_knight"));
    EXPECT_EQ(skeleton.SlotAttachment(0)->region, "head_knight");
    // The head_knight skin has nothing for the body, so the slot falls back to the default skin
    // and not to the body_knight worn before.
    EXPECT_EQ(skeleton.SlotAttachment(1)->region, "body_plain");
    // A refused name leaves the skin in use as it was.
    EXPECT_FALSE(skeleton.SetSkin("head_nobody"));
    EXPECT_EQ(skeleton.CurrentSkin().Name(), "head_knight");
}

// The unknown part is skipped and reported, and the later parts are still added. Both head skins
// fill the same slot, so the last one listed wins.
TEST(Skeleton, CombineSkinsAddsThePartsInOrderAndReportsTheMissingOnes) {
    auto data = test::LoadTestRig();
    std::vector<std::string> missing;
    Skin look = data->CombineSkins("uno", {"head_cat", "head_nobody", "body_knight", "head_knight"}, &missing);
    EXPECT_EQ(look.Name(), "uno");
    EXPECT_EQ(look.GetAttachment(0, "head")->region, "head_knight");
    EXPECT_EQ(look.GetAttachment(1, "body")->region, "body_knight");
    EXPECT_EQ(missing, std::vector<std::string>{"head_nobody"});
    EXPECT_EQ(data->CombineSkins("empty", {"nothing"}).Size(), 0u);
}

// Either an unknown attachment or an unknown slot is refused. An empty name is accepted and clears
// the slot, until the setup pose puts the rig's own attachment back.
TEST(Skeleton, SetAttachmentRefusesWhatNoSkinHas) {
    Skeleton skeleton(test::LoadTestRig());
    EXPECT_FALSE(skeleton.SetAttachment("item", "axe"));
    EXPECT_FALSE(skeleton.SetAttachment("tail", "sword"));
    EXPECT_TRUE(skeleton.SetAttachment("head", ""));
    EXPECT_EQ(skeleton.SlotAttachment(0), nullptr);
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.SlotAttachment(0)->region, "head_plain");
}

}  // namespace
}  // namespace gv
