#include "engine/Skeleton/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Render/ArtSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "engine/UI/Image.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UISystem.h"

namespace gv {
namespace {

// A one-unit coin standing on the root, and a tilted coin on an arm that swings a quarter turn.
const char* kPreviewRig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 1}],
  "slots": [{"name": "coin", "bone": "root", "attachment": "coin"},
            {"name": "held", "bone": "arm", "attachment": "coin", "color": "ff000080"},
            {"name": "missing", "bone": "root", "attachment": "ghost"}],
  "skins": {"default": {"coin": {"coin": {"region": "pickup/coin", "y": 0.5}},
                        "held": {"coin": {"region": "pickup/coin", "x": 1}},
                        "missing": {"ghost": {"region": "no/such/picture"}}}},
  "animations": {"swing": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}
})";

TEST(SkeletonGraphicTest, DrawsTheRigStandingOnTheBottomCentreOfItsRectangle) {
    World world;
    auto* preview = world.CreateObject("Preview")->AddComponent<SkeletonGraphic>();
    preview->SetData(SkeletonLoader::Parse(kPreviewRig, "preview.json"));
    // 400 pixels high showing the default two units: 200 pixels per unit, the root 0.15 units up.
    preview->BuildGeometry(ArtSource::Shared(), {100, 50, 300, 400});
    const auto& v = preview->vertices();
    ASSERT_EQ(v.size(), 8u);  // the attachment whose picture is not painted is left out
    ASSERT_EQ(preview->indices().size(), 12u);
    const float rootX = 250.0f, rootY = 450.0f - 0.15f * 200.0f;
    // The standing coin: its bottom edge on the root, 200 pixels square, upright on the screen.
    EXPECT_NEAR(v[0].position.x, rootX - 100.0f, 1e-3f);
    EXPECT_NEAR(v[0].position.y, rootY, 1e-3f);
    EXPECT_NEAR(v[2].position.x, rootX + 100.0f, 1e-3f);
    EXPECT_NEAR(v[2].position.y, rootY - 200.0f, 1e-3f);
    EXPECT_LT(v[2].tex_coord.y, v[0].tex_coord.y);  // the picture's top is up
    EXPECT_EQ(v[4].color.r, 255);
    EXPECT_EQ(v[4].color.g, 0);
    EXPECT_EQ(v[4].color.a, 128);

    // The arm swings with the unscaled clock, so the preview moves in a paused game.
    preview->state().SetAnimation(0, "swing", false);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 12; ++i) world.Frame(0.1f);
    Time::SetTimeScale(1.0f);
    preview->BuildGeometry(ArtSource::Shared(), {100, 50, 300, 400});
    // Turned a quarter, the held coin (one unit along the arm) is straight above the shoulder.
    const float centreX = (preview->vertices()[4].position.x + preview->vertices()[6].position.x) * 0.5f;
    EXPECT_NEAR(centreX, rootX, 1e-2f);
    const float centreY = (preview->vertices()[4].position.y + preview->vertices()[6].position.y) * 0.5f;
    EXPECT_NEAR(centreY, rootY - 200.0f - 200.0f, 1e-2f);
}

TEST(SkeletonGraphicTest, OnACanvasTheRigIsOneItemDrawnOverThePanelBehindIt) {
    World world;
    Renderer renderer;
    ASSERT_TRUE(renderer.AttachOffscreen(480, 270, world));
    VirtualInput input;
    UISystem ui{world, &input};
    GameObject* canvas = UIFactory::Canvas(world, "Character");
    Image* panel = UIFactory::Panel(*canvas, "Window", UIFactory::Centered({800, 800}));
    GameObject* element = UIFactory::Element(panel->gameObject(), "Preview", UIFactory::Fill());
    auto* preview = element->AddComponent<SkeletonGraphic>();
    preview->SetData(SkeletonLoader::Parse(kPreviewRig, "preview.json"));
    input.BeginFrame();
    input.Resolve();
    world.Frame(1.0f / 60.0f);
    renderer.RenderFrame();
    EXPECT_EQ(ui.itemsLastFrame(), 2);  // the panel, then the whole rig in one piece
    EXPECT_EQ(renderer.overlayDrawCallsLastFrame(), 1);
    // Laid out on the 800-pixel window: the rig stands on its bottom centre.
    ASSERT_FALSE(preview->vertices().empty());
    const UIRect window = element->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(preview->vertices()[0].position.y, window.y + window.height * (1.0f - 0.15f / 2.0f), 1e-2f);
}

}  // namespace
}  // namespace gv
