// The shipped character rig: the animations the player plays, the hand that carries items, and ten
// looks that really look different.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Skeleton/AnimationState.h"
#include "engine/Skeleton/Skeleton.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "game/Art/ArtAtlas.h"
#include "game/Art/CharacterArt.h"
#include "game/GameComponents.h"
#include "game/Player/CharacterLook.h"

namespace {

// Names are looked up as plain text, so each must match the rig data letter for letter. One entry
// stands for two animations, because the tests also look for a carrying twin with "_Item"
// appended.
const std::vector<std::string> kAnimations = {"StopRun", "Edle", "Run", "Fall", "Jump", "WallJump", "Slide", "SecondJump"};
// The slots that no look may leave bare. The tail is left out because a bare one is allowed.
const std::vector<std::string> kDressedSlots = {"head", "body", "arm_front", "arm_back", "leg_front", "leg_back"};

class CharacterRigTest : public ::testing::Test {
protected:
    // The rig is loaded once and shared as const data. Tests that pose or dress it build their own
    // Skeleton over it, so one test's pose or skin cannot reach another.
    static void SetUpTestSuite() {
        rig = gv::SkeletonLoader::LoadFile(std::string(GRIMVALE_SOURCE_ASSETS) + "/" + CharacterLook::kRigPath);
    }
    // A static pointer would otherwise keep the rig alive until the program ends.
    static void TearDownTestSuite() { rig.reset(); }

    // The front hand in the body's own frame: +x is the chest's front whatever the body's lean or flip.
    static gv::Vec2 HandInBodyFrame(const gv::Skeleton& skeleton) {
        const gv::Bone& body = *skeleton.FindBone("body");
        const gv::Bone& hand = *skeleton.FindBone(CharacterLook::kHandBone);
        const float dx = hand.worldX - body.worldX, dy = hand.worldY - body.worldY;
        // The bone's axes form the matrix (a b; c d), and its inverse takes the world offset back
        // into body coordinates. With a flipped body, a = -1, d = 1 and b = c = 0, det is -1, so a
        // hand at dx = -0.5 comes out as x = 0.5, still in front. A body scaled to zero would have
        // no inverse.
        const float det = body.a * body.d - body.b * body.c;
        return {(body.d * dx - body.b * dy) / det, (-body.c * dx + body.a * dy) / det};
    }

    // A slot with nothing attached gives an empty string, so callers can compare names without
    // checking for null.
    static std::string RegionOn(const gv::Skeleton& skeleton, const std::string& slot) {
        const gv::Attachment* attachment = skeleton.SlotAttachment(skeleton.FindSlot(slot));
        return attachment ? attachment->region : std::string();
    }

    static std::shared_ptr<const gv::SkeletonData> rig;
};

std::shared_ptr<const gv::SkeletonData> CharacterRigTest::rig;

TEST_F(CharacterRigTest, EveryAnimationAndItsCarryingTwinExist) {
    for (const std::string& name : kAnimations) {
        for (const std::string& variant : {name, name + "_Item"}) {
            const gv::RigAnimation* animation = rig->FindAnimation(variant);
            // Has to be an ASSERT, since the next line dereferences the pointer.
            ASSERT_NE(animation, nullptr) << variant;
            EXPECT_GT(animation->durationSeconds, 0.0f) << variant;
        }
    }
}

TEST_F(CharacterRigTest, TheCarriedItemStaysInFrontOfTheChestInEveryCarryingPose) {
    // Guards HandInBodyFrame, which dereferences the hand bone unchecked.
    ASSERT_NE(rig->FindBone(CharacterLook::kHandBone), -1);
    gv::Skeleton skeleton(rig);
    for (const std::string& name : kAnimations) {
        const gv::RigAnimation& animation = *rig->FindAnimation(name + "_Item");
        // Eleven samples take in both ends of the animation: step 0 is time 0, step 3 is 30
        // percent and step 10 the full duration.
        for (int step = 0; step <= 10; ++step) {
            // Each sample starts from the setup pose, so a bone that the animation leaves alone
            // cannot keep a value from an earlier sample or animation.
            skeleton.SetToSetupPose();
            animation.Apply(skeleton, animation.durationSeconds * static_cast<float>(step) / 10.0f);
            // HandInBodyFrame reads world values, so they must be recomputed after the pose is
            // applied.
            skeleton.UpdateWorldTransform();
            EXPECT_GT(HandInBodyFrame(skeleton).x, 0.2f) << name << "_Item at step " << step;
        }
    }
}

TEST_F(CharacterRigTest, RunningStepsTwicePerCycleAndNothingElseSteps) {
    for (const std::string& name : {std::string("Run"), std::string("Run_Item")}) {
        gv::AnimationState state(rig);
        int steps = 0;
        // The comparison adds 1 for a step event and 0 for other events.
        state.onEvent = [&](int, const gv::RigAnimation&, const gv::RigEvent& event) { steps += event.name == "Step"; };
        ASSERT_TRUE(state.SetAnimation(0, name, true));
        const float cycle = rig->FindAnimation(name)->durationSeconds;
        // Each update advances a fortieth of the cycle, so 120 updates play three cycles and two
        // steps per cycle make 6. Looping three times also shows that events fire again after each
        // wrap.
        for (int frame = 0; frame < 120; ++frame) state.Update(cycle * 3.0f / 120.0f);
        EXPECT_EQ(steps, 6) << name;
    }
    for (const auto& [name, animation] : rig->animations) {
        // This is a prefix test: it skips Run and Run_Item, but StopRun only ends in "Run" and so
        // is still checked for stray steps.
        if (name.rfind("Run", 0) == 0) continue;
        for (const gv::RigEvent& event : animation.events) EXPECT_NE(event.name, "Step") << name;
    }
}

TEST_F(CharacterRigTest, EachLookDressesEverySlotWithPicturesOfItsOwn) {
    const gv::TextureAtlas& atlas = gv::ArtAtlas::Shared();
    // Sets drop duplicates, so two looks that share a picture in a slot leave that slot with fewer
    // entries than there are looks.
    std::map<std::string, std::set<std::string>> regionsBySlot;
    std::set<std::vector<uint8_t>> headPixels;
    for (std::string_view lookName : gv::CharacterArt::kLooks) {
        const std::string look(lookName);
        std::vector<std::string> missing;
        gv::Skeleton skeleton(rig);
        skeleton.SetSkin(CharacterLook::Assemble(*rig, look, &missing));
        EXPECT_TRUE(missing.empty()) << look;
        for (const std::string& slot : kDressedSlots) {
            const std::string region = RegionOn(skeleton, slot);
            ASSERT_FALSE(region.empty()) << look << " leaves " << slot << " bare";
            const int index = atlas.Find(region);
            // A negative index means the atlas has no such picture, and it must not reach
            // atlas.region below.
            ASSERT_GE(index, 0) << region << " is not painted";
            // The picture keeps its proportions on the bone.
            const gv::Attachment& attachment = *skeleton.SlotAttachment(skeleton.FindSlot(slot));
            const gv::RectI pixels = atlas.region(index).pixels;
            // Only the ratio is compared, as bone units and pixels differ in scale. A 60 by 40
            // picture gives 1.5, which an attachment of 0.3 by 0.2 matches. Without the casts the
            // integer division would give 1.
            EXPECT_NEAR(attachment.width / attachment.height,
                        static_cast<float>(pixels.width) / static_cast<float>(pixels.height), 0.01f) << region;
            regionsBySlot[slot].insert(region);
        }
        // Different pictures, not only different names: compare the painted heads.
        const gv::RectI head = atlas.region(atlas.Find(RegionOn(skeleton, "head"))).pixels;
        std::vector<uint8_t> pixels;
        // Copies the head's rectangle out of the shared atlas row by row. Pixel (x, y) starts at
        // byte (y * width + x) * 4, so in an atlas 100 pixels wide the pixel (5, 2) starts at byte
        // 820.
        for (int y = head.y; y < head.y + head.height; ++y)
            for (int x = head.x; x < head.x + head.width; ++x)
                for (int channel = 0; channel < 4; ++channel)
                    pixels.push_back(atlas.rgba()[static_cast<size_t>((y * atlas.width() + x) * 4 + channel)]);
        headPixels.insert(pixels);
    }
    for (const auto& [slot, regions] : regionsBySlot) EXPECT_EQ(regions.size(), gv::CharacterArt::kLooks.size()) << slot;
    // Two heads with identical bytes would collapse into one entry here even if their region names
    // differed.
    EXPECT_EQ(headPixels.size(), gv::CharacterArt::kLooks.size());
}

TEST_F(CharacterRigTest, PartsOfDifferentLooksCombineAndOnlyTheDinoHasATail) {
    gv::Skeleton skeleton(rig);
    // Before any look is put on, the character wears the punk one.
    for (const std::string& slot : kDressedSlots) EXPECT_NE(RegionOn(skeleton, slot).find("character/punk/"), std::string::npos) << slot;
    // The three names choose the head, then the body with the arms, then the legs with the tail.
    skeleton.SetSkin(CharacterLook::Assemble(*rig, "dino", "punk", "sheriff"));
    EXPECT_EQ(RegionOn(skeleton, "head"), "character/dino/head");
    EXPECT_EQ(RegionOn(skeleton, "body"), "character/punk/body");
    EXPECT_EQ(RegionOn(skeleton, "arm_front"), "character/punk/arm");
    EXPECT_EQ(RegionOn(skeleton, "leg_back"), "character/sheriff/leg");
    // The tail follows the legs and not the head, so a dino head on sheriff legs has none.
    EXPECT_EQ(RegionOn(skeleton, "tail"), "");
    skeleton.SetSkin(CharacterLook::Assemble(*rig, "punk", "punk", "dino"));
    EXPECT_EQ(RegionOn(skeleton, "tail"), "character/dino/tail");
}

// Every trail the catalogue sells leaves something to see behind a running character.
TEST(CharacterTrails, EachTrailTemplateDrawsBehindARunner) {
    // Templates name their components by type, so the types have to be registered before anything
    // is instantiated.
    gv::RegisterEngineComponents();
    RegisterGameComponents();
    // The resource root is shared by the whole process, so it is put back at the end for the tests
    // that follow.
    const std::filesystem::path previousRoot = gv::Resources::Root();
    gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    for (std::string_view look : gv::CharacterArt::kLooks) {
        // A new world and renderer for each look keep one trail's drawing out of the next one's
        // count.
        gv::World world;
        world.CreateObject("Camera")->AddComponent<gv::Camera>();
        gv::Renderer renderer;
        ASSERT_TRUE(renderer.AttachOffscreen(160, 90, world));
        gv::GameObject* runner = world.CreateObject("Runner");
        ASSERT_NE(gv::Instantiate("Trails/Trail_" + std::string(look), &runner->transform()), nullptr) << look;
        // Twenty frames carry the runner from x = -2 to -0.1, which is 6 units a second, so a
        // trail has both time and distance to form.
        for (int frame = 0; frame < 20; ++frame) {
            runner->transform().SetPosition({-2.0f + 0.1f * static_cast<float>(frame), 0, 0});
            world.Frame(1.0f / 60.0f);
        }
        renderer.RenderFrame();
        // The runner itself has nothing to draw, so a draw call in this world comes from the
        // trail.
        EXPECT_GT(renderer.worldDrawCallsLastFrame(), 0) << look;
    }
    gv::Resources::SetRoot(previousRoot);
}

}  // namespace
