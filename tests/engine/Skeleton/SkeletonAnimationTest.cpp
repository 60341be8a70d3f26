/*
 * Runs rigs parsed from small JSON strings through a real World and an offscreen Renderer, then
 * checks poses, draw calls and pixels. World::Frame advances the pose and Renderer::RenderFrame
 * draws it, so each pixel or draw call check follows a RenderFrame. Colours are read by saving a
 * screenshot to a temporary folder and loading it back with SDL_image.
 */
#include "engine/Skeleton/SkeletonAnimation.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "../Platform/TemporaryFolder.h"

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

// The object stands at x 2 and the arm sits 1 unit from the root, so the arm is expected at world
// x 3. The first frame stops at 0.25 s, before the keys at 0.5 s, so the coin is still shown and
// costs one draw call.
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

    // Ten steps of 0.1 s on top of 0.25 s run past the one second duration. The animation does not
    // loop, so the arm keeps its last key of 90 degrees.
    for (int i = 0; i < 10; ++i) world.Frame(0.1f);
    EXPECT_NEAR(arm.rotationDegrees, 90.0f, 1e-4f);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 0);  // the coin is hidden by then
}

// An unknown skin name answers false and must leave the count alone, while choosing the default
// skin by name still counts as a rebuild.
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

// A white square two units wide on the root, its slot half see-through green-blue.
const char* kSquareRig = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "square", "bone": "root", "attachment": "square", "color": "00ffff80"}],
  "skins": {"default": {"square": {"square": {"region": "fx/white", "width": 2, "height": 2}}}}
})";

// The slot alpha 0x80 is about a half, so green and blue of 255 land at 128 over black. The tint
// multiplies on top: a green of 0.5 gives 255 * 0.5 * 0.5, about 64.
TEST(SkeletonAnimationTest, TintMultipliesTheSlotColoursOfEveryDrawnAttachment) {
    World world;
    world.CreateObject("Camera")->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
    Renderer renderer;
    constexpr int kWidth = 160, kHeight = 90;
    ASSERT_TRUE(renderer.AttachOffscreen(kWidth, kHeight, world));
    auto* rig = world.CreateObject("Square")->AddComponent<SkeletonAnimation>();
    rig->SetData(SkeletonLoader::Parse(kSquareRig, "square.json"));
    EXPECT_EQ(rig->color(), Color::White());
    test::TemporaryFolder folder;
    // The middle of the frame, read back through a screenshot.
    auto middle = [&] {
        world.Frame(0.02f);
        renderer.RenderFrame();
        const std::string file = (folder / "frame.png").string();
        EXPECT_TRUE(renderer.SaveScreenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        // RGBA32 orders the bytes red, green, blue, alpha on any platform, so p[0] to p[2] are the
        // colour whatever format the picture loaded as.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Rows are stepped by pitch, not width * 4, because SDL may pad them. Here this is row 45,
        // column 80.
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (kHeight / 2) * rgba->pitch + (kWidth / 2) * 4;
        std::array<int, 3> rgb{p[0], p[1], p[2]};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return rgb;
    };
    struct Case {
        Color tint;
        std::array<int, 3> rgb;  // over the black background
    };
    const Case cases[] = {
        {Color::White(), {0, 128, 128}},               // the slot's own colour alone
        {Color(1, 0.5f, 1, 1), {0, 64, 128}},          // channels multiply
        {Color::White().WithAlpha(0.5f), {0, 64, 64}}, // alphas multiply
        {Color::Clear(), {0, 0, 0}},                   // fully faded out
    };
    for (const Case& c : cases) {
        rig->SetColor(c.tint);
        const std::array<int, 3> rgb = middle();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.rgb[k], 2) << "channel " << k << " tint alpha " << c.tint.a;
    }
}

// The colour at a world point of the frame, read back through a screenshot.
std::array<int, 3> ColourAt(Renderer& renderer, const Camera& camera, Vec2 world, Vec2i size) {
    test::TemporaryFolder folder;
    const std::string file = (folder / "frame.png").string();
    EXPECT_TRUE(renderer.SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The size must be the one the renderer was attached with, since it maps the world point to a
    // pixel of that picture. The point must lie inside the frame, and its fraction is cut off
    // below.
    const Vec2 screen = camera.View(size).WorldToScreen(world);
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + static_cast<int>(screen.y) * rgba->pitch +
                     static_cast<int>(screen.x) * 4;
    std::array<int, 3> rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return rgb;
}

// No World::Frame runs before the drawing, so the rig must already take its place from the
// object's transform. The square covers x 2 to 4, which leaves the origin black.
TEST(SkeletonAnimationTest, ARigMadeDuringAFrameIsDrawnWhereItsObjectStandsBeforeItsFirstUpdate) {
    World world;
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Black());
    Renderer renderer;
    constexpr Vec2i kSize{160, 90};
    ASSERT_TRUE(renderer.AttachOffscreen(kSize.x, kSize.y, world));
    GameObject* hero = world.CreateObject("Square");
    hero->transform().SetPosition({3, 0, 0});
    hero->AddComponent<SkeletonAnimation>()->SetData(SkeletonLoader::Parse(kSquareRig, "square.json"));
    // Drawn at once, as the frame that made the character draws it: never at the world origin.
    renderer.RenderFrame();
    EXPECT_EQ(ColourAt(renderer, *camera, {0, 0}, kSize), (std::array<int, 3>{0, 0, 0}));
    EXPECT_NE(ColourAt(renderer, *camera, {3, 0}, kSize), (std::array<int, 3>{0, 0, 0}));
}

TEST(SkeletonAnimationTest, AShadowIsAFlatTintedCopyOneOrderBehindShiftedInTheWorld) {
    World world;
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::White());
    Renderer renderer;
    constexpr Vec2i kSize{160, 90};
    ASSERT_TRUE(renderer.AttachOffscreen(kSize.x, kSize.y, world));
    auto* rig = world.CreateObject("Square")->AddComponent<SkeletonAnimation>();
    rig->SetData(SkeletonLoader::Parse(kSquareRig, "square.json"));
    // Mirrored: the shadow still falls to the right, in the world.
    rig->transform().SetLocalScale({-1, 1, 1});
    // The shadow's own alpha counts, not the slot's: at half alpha the white background would show
    // through as grey, and the exact black expected at x 2 would fail.
    rig->SetShadow({1.5f, 0.0f}, Color(0, 0, 0, 1));
    world.Frame(0.02f);
    renderer.RenderFrame();
    // The square covers -1..1; its shadow 0.5..2.5, behind it: only its right part shows, black.
    EXPECT_EQ(ColourAt(renderer, *camera, {2.0f, 0.0f}, kSize), (std::array<int, 3>{0, 0, 0}));
    // Had the mirroring turned the offset too, the shadow would cover -2.5 to -0.5 and this point
    // would be black.
    EXPECT_EQ(ColourAt(renderer, *camera, {-2.0f, 0.0f}, kSize), (std::array<int, 3>{255, 255, 255}));
    // Square and shadow overlap here. Half see-through blue over black gives about 128; over bare
    // white it would stay 255, and under the shadow it would be 0.
    const std::array<int, 3> square = ColourAt(renderer, *camera, {0.75f, 0.0f}, kSize);
    EXPECT_NEAR(square[2], 128, 3) << "the square is drawn over its shadow";
}

}  // namespace
}  // namespace gv
