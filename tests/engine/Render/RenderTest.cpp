#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "../Platform/TemporaryFolder.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/GroundAutotile.h"
#include "engine/Render/ParallaxBackground.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tween/TweenEngine.h"

using namespace gv;

namespace {

std::string BrushFile() { return (std::filesystem::path(GRIMVALE_SOURCE_ASSETS) / "tiles" / "brushes.json").string(); }

TEST(CameraTest, ConvertsBetweenWorldAndScreen) {
    World world;
    auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({10, 5, 0});
    camera->SetOrthographicSize(5);  // ten units tall
    const Vec2i screen{1600, 1000};  // 100 pixels per unit
    struct Case {
        Vec2 world;
        Vec2 screen;
    };
    const Case cases[] = {
        {{10, 5}, {800, 500}},   // the camera's position is the middle
        {{10, 10}, {800, 0}},    // half the size up is the top edge
        {{2, 0}, {0, 1000}},     // bottom-left corner: the width follows the aspect
        {{11, 4.5f}, {900, 550}},
    };
    for (const Case& c : cases) {
        const Vec2 s = camera->WorldToScreenPoint(c.world, screen);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        const Vec2 back = camera->ScreenToWorldPoint(s, screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    camera->SetOrthographicSize(0);  // refused: a view needs a height
    EXPECT_EQ(camera->orthographicSize(), 5.0f);
    EXPECT_EQ(Camera::Main(world), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

// Textures stand in as distinct tags: sorting never looks inside them.
SDL_Texture* Tag(int n) { return reinterpret_cast<SDL_Texture*>(static_cast<intptr_t>(0x1000 + n * 16)); }

TEST(DrawListTest, DrawsByLayerThenOrderThenSubmissionAndMergesRuns) {
    DrawList list;
    // Submitted scrambled; the tag says where each one must end up.
    list.AddQuads({SortingLayers::IndexOf("Characters"), 0}, Tag(4), SDL_BLENDMODE_BLEND, 1);
    list.AddQuads({SortingLayers::IndexOf("Background"), 5}, Tag(1), SDL_BLENDMODE_BLEND, 1);
    list.AddQuads({SortingLayers::IndexOf("Tiles"), -3}, Tag(2), SDL_BLENDMODE_BLEND, 1);
    list.AddQuads({SortingLayers::IndexOf("Background"), -7}, Tag(0), SDL_BLENDMODE_BLEND, 1);
    list.AddQuads({SortingLayers::IndexOf("Tiles"), -3}, Tag(3), SDL_BLENDMODE_BLEND, 1);  // tie: after
    list.AddQuads({SortingLayers::IndexOf("UI"), 0}, Tag(5), SDL_BLENDMODE_BLEND, 1);
    list.Sort();
    EXPECT_EQ(list.BatchCount(), 6);

    DrawList same;
    for (int i = 0; i < 50; ++i) same.AddQuads({SortingLayers::kDefault, i % 3}, Tag(0), SDL_BLENDMODE_BLEND, 1);
    same.Sort();
    EXPECT_EQ(same.BatchCount(), 1);
    // A different blend mode in the middle of the order splits the run.
    same.AddQuads({SortingLayers::kDefault, 1}, Tag(0), SDL_BLENDMODE_ADD, 1);
    same.Sort();
    EXPECT_EQ(same.BatchCount(), 3);
}

TEST(GroundAutotileTest, QuarterFollowsSidesAndDiagonal) {
    struct Case {
        bool side, vertical, diagonal;
        GroundQuarter expected;
    };
    const Case table[] = {
        {false, false, false, GroundQuarter::OuterCorner}, {false, false, true, GroundQuarter::OuterCorner},
        {true, false, false, GroundQuarter::HorizontalEdge}, {true, false, true, GroundQuarter::HorizontalEdge},
        {false, true, false, GroundQuarter::VerticalEdge}, {false, true, true, GroundQuarter::VerticalEdge},
        {true, true, false, GroundQuarter::InnerCorner}, {true, true, true, GroundQuarter::Fill},
    };
    for (const Case& c : table) EXPECT_EQ(GroundAutotile::Choose(c.side, c.vertical, c.diagonal), c.expected);

    // A cell on a flat top surface with ground on every side below and beside it, and a notch
    // (empty) down-right.
    auto quarters = GroundAutotile::ChooseCell([](int dx, int dy) { return dy <= 0 && !(dx == 1 && dy == -1); });
    EXPECT_EQ(quarters[0], GroundQuarter::HorizontalEdge);  // top-left: open above
    EXPECT_EQ(quarters[1], GroundQuarter::HorizontalEdge);
    EXPECT_EQ(quarters[2], GroundQuarter::InnerCorner);
    EXPECT_EQ(quarters[3], GroundQuarter::Fill);
}

TEST(TilemapRendererTest, WordBitsTurnAndFlipTheTexture) {
    auto word = [](bool rotated, bool flipH, bool flipV) { return TileData{7, 4, rotated, flipH, flipV}.Pack(); };
    using Order = std::array<int, 4>;
    EXPECT_EQ(TilemapRenderer::CornerOrder(word(false, false, false)), (Order{0, 1, 2, 3}));
    EXPECT_EQ(TilemapRenderer::CornerOrder(word(false, true, false)), (Order{1, 0, 3, 2}));
    EXPECT_EQ(TilemapRenderer::CornerOrder(word(false, false, true)), (Order{3, 2, 1, 0}));
    EXPECT_EQ(TilemapRenderer::CornerOrder(word(false, true, true)), (Order{2, 3, 0, 1}));  // half turn
    EXPECT_EQ(TilemapRenderer::CornerOrder(word(true, false, false)), (Order{1, 2, 3, 0}));
}

// A world drawn by a real software renderer into a picture of its own.
class RenderWorldTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    void SetUp() override {
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
        ASSERT_TRUE(renderer.AttachOffscreen(kWidth, kHeight, world));
    }
    SpriteRenderer* AddSprite(const std::string& sprite, Vec3 at) {
        auto* s = world.CreateObject(sprite)->AddComponent<SpriteRenderer>();
        s->SetSprite(sprite);
        s->transform().SetPosition(at);
        return s;
    }
    World world;
    Renderer renderer;
    Camera* camera = nullptr;
};

TEST_F(RenderWorldTest, SpritesOfOneAtlasAreOneDrawCall) {
    const char* names[] = {"pickup/coin", "enemy/runner", "tile/crate", "pickup/module"};
    for (int i = 0; i < 200; ++i) {
        auto* s = AddSprite(names[i % 4], {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f, 0});
        s->SetSortingLayer(i % 2 ? "Items" : "Characters");
        s->SetOrderInLayer(i % 7);
    }
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 1);
    // Glows in between add one call for themselves and split the run behind them.
    auto* glow = AddSprite("fx/glow", {0, 0, 0});
    glow->SetAdditive(true);
    glow->SetSortingLayer("Items");
    glow->SetOrderInLayer(100);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 3);
    // Sprites off screen are not drawn at all.
    camera->transform().SetPosition({500, 500, 0});
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 0);
}

TEST_F(RenderWorldTest, TileLayerIsRebuiltOnlyOnNoticeAndCulledByChunks) {
    auto* object = world.CreateObject("Tilemap");
    auto* group = object->AddComponent<TilemapGroup>();
    TilemapLayer& ground = group->AddLayer("Ground");
    group->SetBrushes(TileBrushSet::LoadFile(BrushFile()));
    const int groundId = group->brushes()->FindByName("Ground")->id;
    for (int x = -40; x < 40; ++x)
        for (int y = -6; y < -2; ++y) ground.SetTile(x, y, TileData::BrushTile(groundId));
    TilemapRenderer::AddForEveryLayer(*group);
    auto* tiles = object->GetComponent<TilemapRenderer>();
    world.Frame(1.0f / 60.0f);
    renderer.RenderFrame();
    EXPECT_EQ(tiles->chunkCount(), 6u);  // x -40..39 touches six chunks of 16, all in one chunk row
    EXPECT_LT(tiles->chunksDrawnLastFrame(), 4);  // the view is about 21 cells wide
    EXPECT_GE(tiles->chunksDrawnLastFrame(), 2);
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 1);

    // A layer that follows the camera fully stays on screen wherever the camera goes.
    camera->transform().SetPosition({300, 0, 0});
    renderer.RenderFrame();
    EXPECT_EQ(tiles->chunksDrawnLastFrame(), 0);
    tiles->SetParallaxFactor({1, 1});
    renderer.RenderFrame();
    EXPECT_GE(tiles->chunksDrawnLastFrame(), 2);
    tiles->SetParallaxFactor({0, 0});
    camera->transform().SetPosition({0, 0, 0});

    ground.SetTile(200, 0, TileData::BrushTile(groundId));  // no notice yet: the mesh stays
    renderer.RenderFrame();
    EXPECT_EQ(tiles->chunkCount(), 6u);
    ground.RebuildMeshes();
    renderer.RenderFrame();
    EXPECT_EQ(tiles->chunkCount(), 7u);
}

// The frame's pixels, read back through a screenshot.
std::vector<Uint8> FramePixels(Renderer& renderer, const test::TemporaryFolder& folder) {
    const std::string file = (folder / "frame.png").string();
    if (!renderer.SaveScreenshot(file)) return {};
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<Uint8> pixels(static_cast<const Uint8*>(rgba->pixels),
                              static_cast<const Uint8*>(rgba->pixels) + rgba->pitch * rgba->h);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return pixels;
}

TEST_F(RenderWorldTest, BareTileIdsDrawWhatTheirBrushWouldDraw) {
    // The same ground block twice: painted with the brush, and as the tiles the brush picks with the
    // brush cleared (as tinted copies of layers write them).
    auto* object = world.CreateObject("Tilemap");
    auto* group = object->AddComponent<TilemapGroup>();
    group->SetBrushes(TileBrushSet::LoadFile(BrushFile()));
    TilemapLayer& painted = group->AddLayer("Ground");
    const int groundId = group->brushes()->FindByName("Ground")->id;
    for (int x = -3; x < 3; ++x)
        for (int y = -2; y < 1; ++y) painted.SetTile(x, y, TileData::BrushTile(groundId));
    TilemapRenderer::AddForEveryLayer(*group);
    test::TemporaryFolder folder;
    renderer.RenderFrame();
    const std::vector<Uint8> byBrush = FramePixels(renderer, folder);

    std::vector<uint32_t> bare;
    for (int x = -3; x < 3; ++x)
        for (int y = -2; y < 1; ++y) bare.push_back(TileData{painted.VisibleTileId(x, y), 0, false, false, false}.Pack());
    size_t i = 0;
    for (int x = -3; x < 3; ++x)
        for (int y = -2; y < 1; ++y) painted.SetTile(x, y, bare[i++]);
    painted.RebuildMeshes();
    renderer.RenderFrame();
    EXPECT_EQ(FramePixels(renderer, folder), byBrush);
}

TEST_F(RenderWorldTest, ScreenshotIsAReadablePngOfTheFrame) {
    camera->SetBackgroundColor(Color::FromHex(0x204060));
    AddSprite("fx/white", {0, 0, 0})->SetSize({2, 2});
    renderer.RenderFrame();
    test::TemporaryFolder folder;
    const std::string file = (folder / "frame.png").string();
    ASSERT_TRUE(renderer.SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, kWidth);
    EXPECT_EQ(rgba->h, kHeight);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(2, 2), (std::array<int, 4>{0x20, 0x40, 0x60, 255}));
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), (std::array<int, 4>{255, 255, 255, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    EXPECT_FALSE(renderer.SaveScreenshot((folder / "no-such-folder" / "x.png").string()));
}

TEST_F(RenderWorldTest, FullScreenPassKeepsTheFrameColours) {
    camera->SetBackgroundColor(Color::FromHex(0x204060));
    EXPECT_EQ(renderer.PassParameter("unknown"), 0.0f);
    struct Case {
        float distortion, aberration, vignette;
        int passCalls;  // besides the world's and the copy to the output
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 3}, {1, 1, 1, 4}};
    test::TemporaryFolder folder;
    for (const Case& c : cases) {
        renderer.SetPassParameter(Renderer::kDistortion, c.distortion);
        renderer.SetPassParameter(Renderer::kAberration, c.aberration);
        renderer.SetPassParameter(Renderer::kVignette, c.vignette);
        renderer.RenderFrame();
        EXPECT_EQ(renderer.drawCallsLastFrame(), renderer.worldDrawCallsLastFrame() + c.passCalls + 1);
        // The split colours add up again: the middle of a flat frame keeps its colour.
        const std::string file = (folder / "pass.png").string();
        ASSERT_TRUE(renderer.SaveScreenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (kHeight / 2) * rgba->pitch + (kWidth / 2) * 4;
        EXPECT_NEAR(p[0], 0x20, 2);
        EXPECT_NEAR(p[1], 0x40, 2);
        EXPECT_NEAR(p[2], 0x60, 2);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
    }
}

TEST(RendererWindowTest, HeadlessRunWritesTheScreenshotFile) {
    test::TemporaryFolder folder;
    ApplicationOptions options;
    options.headless = true;
    options.frameLimit = 2;
    options.screenshotFile = (folder / "shot.png").string();
    Application app(options);
    ASSERT_TRUE(app.Start());
    {
        Renderer renderer;
        World world;
        ASSERT_TRUE(renderer.AttachToWindow(app.window().sdl(), world));
        EXPECT_TRUE(renderer.drawsOnlyForScreenshots());  // nobody watches a headless run
        world.CreateObject("Camera")->AddComponent<Camera>();
        world.CreateObject("Walls")->AddComponent<ParallaxBackground>();
        EXPECT_EQ(app.Run(world), 0);
        renderer.Detach();
    }
    SDL_Surface* loaded = IMG_Load(options.screenshotFile.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, Window::kDefaultWidth);
    EXPECT_EQ(loaded->h, Window::kDefaultHeight);
    SDL_FreeSurface(loaded);
}

// A renderer or tween engine declared before its world outlives it: it must let go of the world
// instead of reaching into it when it is detached or destroyed, and serve a new world afterwards.
TEST(RendererWindowTest, RendererAndTweensOutliveTheirWorld) {
    Renderer renderer;
    std::optional<TweenEngine> tweens;
    {
        World world;
        ASSERT_TRUE(renderer.AttachOffscreen(64, 32, world));
        tweens.emplace(world);
        world.Frame(1.0f / 60.0f);
    }
    tweens.reset();
    renderer.Detach();
    EXPECT_FALSE(renderer.attached());

    World next;
    ASSERT_TRUE(renderer.AttachOffscreen(64, 32, next));
    next.CreateObject("Camera")->AddComponent<Camera>();
    next.Frame(1.0f / 60.0f);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.outputSize(), (Vec2i{64, 32}));
}

}  // namespace
