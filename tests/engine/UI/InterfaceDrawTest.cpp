// The interface drawn over the world by the real renderer and fed by the real frame loop.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "../Platform/TemporaryFolder.h"
#include "Support/CountingAllocator.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Render/Camera.h"
#include "engine/Render/ParticleEmitter.h"
#include "engine/Render/ParticleTrail.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TrailRenderer.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "engine/Skeleton/SkeletonGraphic.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/UICanvas.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UISystem.h"

using namespace gv;
using F = UIFactory;

namespace {

class InterfaceDrawTest : public testing::Test {
protected:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;  // half the reference: one screen pixel is two reference pixels

    void SetUp() override { ASSERT_TRUE(renderer.AttachOffscreen(kWidth, kHeight, world)); }

    // One frame of the real loop with these pointer events, drawn.
    void Frame(std::vector<PointerEvent> events = {}) {
        input.BeginFrame();
        for (const PointerEvent& e : events) input.AddPointerEvent(e);
        input.Resolve();
        world.Frame(1.0f / 60.0f);
        renderer.RenderFrame();
    }

    // The colour of one screen pixel of the last frame.
    SDL_Color PixelAt(int x, int y) {
        const auto file = (folder / "frame.png").string();
        EXPECT_TRUE(renderer.SaveScreenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        const auto* bytes = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        const SDL_Color c{bytes[0], bytes[1], bytes[2], bytes[3]};
        SDL_FreeSurface(rgba);
        return c;
    }

    static PointerEvent Touch(int finger, PointerPhase phase, Vec2 at) {
        return {.fingerId = finger, .phase = phase, .positionPixels = at};
    }

    test::TemporaryFolder folder;
    Renderer renderer;
    World world;
    VirtualInput input;
    UISystem ui{world, &input};
};

TEST_F(InterfaceDrawTest, ScreenOfButtonsIsTwoDrawCallsAndWhatLiesOnTopStaysOnTop) {
    GameObject* canvas = F::Canvas(world, "Menu");
    for (int i = 0; i < 48; ++i) {
        const Vec2 at{40.0f + static_cast<float>(i % 8) * 230.0f, 40.0f + static_cast<float>(i / 8) * 170.0f};
        F::TextButton(*canvas, "Button", "Level " + std::to_string(i + 1), F::At({0, 0}, at, {210, 150}, {0, 0}));
    }
    Frame();
    EXPECT_EQ(ui.itemsLastFrame(), 96);
    EXPECT_EQ(renderer.overlayDrawCallsLastFrame(), 2);  // every panel, then every label

    // A plain red panel over the first buttons' labels must cover them, with a text of its own.
    Image* cover = F::AddImage(*canvas, "Cover", F::At({0, 0}, {0, 0}, {700, 400}, {0, 0}), "", Color(1, 0, 0, 1));
    F::Label(cover->gameObject(), "Notice", F::Fill(), "Paused");
    Frame();
    EXPECT_EQ(renderer.overlayDrawCallsLastFrame(), 4);
    // The first button's label sat around reference (145, 115); now the panel is there.
    const SDL_Color covered = PixelAt(145 / 2, 115 / 2);
    EXPECT_EQ(covered.r, 255);
    EXPECT_EQ(covered.g, 0);
    EXPECT_EQ(covered.b, 0);
    // A faded group draws at its share of alpha over what is below (black here).
    world.FindObjectByName("Cover")->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    const SDL_Color faded = PixelAt(260 / 2, 250 / 2);  // between two buttons
    EXPECT_NEAR(faded.r, 128, 2);
}

TEST_F(InterfaceDrawTest, HigherCanvasTakesThePointerAndHidesTheOneBelow) {
    GameObject* menu = F::Canvas(world, "Menu", 0);
    Button* below = F::TextButton(*menu, "Below", "Below", F::Centered({400, 200}));
    GameObject* dialog = F::Canvas(world, "Dialog", 10);
    Button* above = F::TextButton(*dialog, "Above", "Above", F::Centered({300, 150}));
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.push_back([&] { ++belowClicks; });
    above->onClick.push_back([&] { ++aboveClicks; });

    Frame({Touch(1, PointerPhase::Down, {960, 540}), Touch(1, PointerPhase::Up, {960, 540})});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    // Beside the upper button the lower one is reached.
    Frame({Touch(1, PointerPhase::Down, {1140, 540}), Touch(1, PointerPhase::Up, {1140, 540})});
    EXPECT_EQ(belowClicks, 1);
    // A group that lets pointers through (a dialog fading out) no longer blocks.
    above->gameObject().AddComponent<CanvasGroup>()->blocksPointers = false;
    Frame({Touch(1, PointerPhase::Down, {960, 540}), Touch(1, PointerPhase::Up, {960, 540})});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 2);
}

TEST_F(InterfaceDrawTest, SteadyInterfaceFrameAllocatesNothing) {
    GameObject* canvas = F::Canvas(world, "Hud");
    for (int i = 0; i < 20; ++i) {
        F::TextButton(*canvas, "Button", "Кнопка " + std::to_string(i), F::At({0, 0}, {20.0f + 90.0f * i, 100}, {80, 80}, {0, 0}));
    }
    F::HorizontalSlider(*canvas, "Volume", F::Centered({600, 80}));
    F::LabelledToggle(*canvas, "Sound", "Sound", F::At({0, 1}, {40, -120}, {400, 70}, {0, 0}));
    F::Scroll(*canvas, "List", F::At({1, 0}, {-40, 300}, {400, 500}, {1, 0}), {380, 1200});
    F::TextField(*canvas, "Name", F::At({0, 1}, {500, -120}, {500, 90}, {0, 0}), "Name");
    const std::vector<PointerEvent> hover{{.fingerId = PointerEvent::kMouseFinger, .phase = PointerPhase::Move,
                                           .positionPixels = {65, 140}, .button = 0}};
    for (int i = 0; i < 3; ++i) Frame(hover);

    const size_t before = test::HeapAllocations();
    for (int i = 0; i < 3; ++i) {
        ui.OnStage(FrameStage::Input);
        renderer.RenderFrame();
    }
    EXPECT_EQ(test::HeapAllocations() - before, 0u);
    EXPECT_GT(ui.itemsLastFrame(), 40);
}

// The character screen's preview next to a running character with its trail: once warmed up, a
// frame of animating, posing and drawing them allocates nothing.
TEST_F(InterfaceDrawTest, RunningCharactersTrailsAndPreviewsAllocateNothingPerFrame) {
    world.CreateObject("Camera")->AddComponent<Camera>();
    auto rig = SkeletonLoader::LoadFile(std::string(GRIMVALE_SOURCE_ASSETS) + "/rig/character.json");
    GameObject* canvas = F::Canvas(world, "Character");
    auto* preview = F::Element(*canvas, "Preview", F::Centered({400, 400}))->AddComponent<SkeletonGraphic>();
    preview->SetData(rig);
    preview->state().SetAnimation(0, "Run", true);
    GameObject* runner = world.CreateObject("Runner");
    auto* body = runner->AddComponent<SkeletonAnimation>();
    body->SetData(rig);
    body->state().SetAnimation(0, "Run", true);
    runner->AddComponent<TrailRenderer>();
    runner->AddComponent<ParticleEmitter>();
    runner->AddComponent<ParticleTrail>();
    auto run = [&](int from, int to) {
        for (int frame = from; frame < to; ++frame) {
            runner->transform().SetPosition({0.1f * static_cast<float>(frame), 0, 0});
            Frame();
        }
    };
    run(0, 40);
    const size_t before = test::HeapAllocations();
    run(40, 60);
    EXPECT_EQ(test::HeapAllocations() - before, 0u);
    EXPECT_FALSE(preview->vertices().empty());
}

}  // namespace
