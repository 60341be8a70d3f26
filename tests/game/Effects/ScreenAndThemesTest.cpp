// The screen distortion and its switch in the settings, and the level themes as content.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Platform/TemporaryFolder.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Camera/Distortion.h"
#include "game/Camera/DistortionController.h"
#include "game/Effects/LevelBackdrop.h"
#include "game/Effects/LevelThemes.h"
#include "game/Effects/TilemapShadow.h"
#include "game/GVData/Context.h"
#include "game/GameComponents.h"
#include "game/Helpers/PlayableLevel.h"
#include "game/Messenger/Messenger.h"

namespace {

// One step of the world, in seconds, at 60 frames a second.
constexpr float kFrame = 1.0f / 60.0f;

// Runs with the source assets as the resource root. The root is shared by the whole process, so
// the previous one is kept and put back after each test, also when a test has moved it to a folder
// of its own.
class ScreenAndThemesTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        m_previousRoot = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    }
    void TearDown() override { gv::Resources::SetRoot(m_previousRoot); }

    gv::World world;
    std::filesystem::path m_previousRoot;
};

TEST_F(ScreenAndThemesTest, DistortionSettingsAssetsAreCheckedWhenRead) {
    gv::test::TemporaryFolder folder;
    // Load looks names up under the resource root, so from here on "look.json" means the file in
    // the temporary folder.
    gv::Resources::SetRoot(folder.path());
    struct Case {
        const char* text;  // nullptr: no file
        const char* problem;
    };
    // Each text breaks one rule, and the problem is a piece of the message that must name it. The
    // cases cover a missing file, a wrong root value, a missing version, a missing member, a value
    // out of range and an unknown member.
    const Case cases[] = {
        {nullptr, "no distortion settings"},
        {"[1, 2]", "not a JSON object"},
        {R"({"aberrationIntensity": 0.2, "vignetteIntensity": 0.3})", "version"},
        {R"({"version": 1, "aberrationIntensity": 0.2})", "'vignetteIntensity' must be a number"},
        {R"({"version": 1, "aberrationIntensity": 1.5, "vignetteIntensity": 0.3})", "must lie in 0..1"},
        {R"({"version": 1, "aberrationIntensity": 0.2, "vignetteIntensity": 0.3, "wobble": 1})",
         "unknown member 'wobble'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Without this the file of an earlier case could stand in for one that should be missing.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(folder / "look.json");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before Load opens it.
        if (c.text) std::ofstream(folder / "look.json") << c.text;
        try {
            DistortionSettings::Load("look.json");
            // Reached only when Load returns instead of throwing. It records the failure and lets
            // the remaining cases run.
            ADD_FAILURE() << "read without complaint";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
    // The counterpart to the cases above: the same members, complete and within range, must be
    // read, so the refusals are not simply a refusal of everything.
    std::ofstream(folder / "look.json")
        << R"({"version": 1, "aberrationIntensity": 0.2, "vignetteIntensity": 0.3})";
    const DistortionSettings read = DistortionSettings::Load("look.json");
    EXPECT_EQ(read.aberrationIntensity, 0.2f);
    EXPECT_EQ(read.vignetteIntensity, 0.3f);
}

TEST_F(ScreenAndThemesTest, SwitchingDistortionOffInTheSettingsClearsThePassAtOnceAndOnBringsItBack) {
    Context* context = world.CreateObject("Context")->AddComponent<Context>();
    gv::GameObject* camera = world.CreateObject("Main Camera");
    camera->AddComponent<gv::Camera>();
    gv::Renderer renderer;
    // The pass parameters are read from this renderer, so nothing below has a meaning unless it is
    // attached to the world.
    ASSERT_TRUE(renderer.AttachOffscreen(160, 90, world));
    // The camera is switched off while the distortion gets its shader and settings, so they are in
    // place when the components come to life.
    camera->SetActive(false);
    auto* distortion = camera->AddComponent<Distortion>();
    distortion->distortionShader = std::string(Distortion::kShader);
    distortion->distortionSettings = DistortionSettings::Load("effects/distortion.json");
    camera->AddComponent<DistortionController>();
    camera->SetActive(true);
    // The pass counts as on while its vignette is above zero, which needs a vignette above zero in
    // the shipped settings.
    auto passOn = [&] { return renderer.PassParameter(gv::Renderer::kVignette) > 0.0f; };

    world.Frame(kFrame);
    EXPECT_TRUE(distortion->enabled());
    EXPECT_EQ(renderer.PassParameter(gv::Renderer::kAberration),
              distortion->distortionSettings.aberrationIntensity);
    EXPECT_TRUE(passOn());

    // Writing the setting is only half of the switch; the message on the next line tells the
    // listeners to read it again.
    context->Progress().GetSettings().distortion = false;
    Messenger::Invoke(Events::OnSettingsUpdated);
    EXPECT_FALSE(distortion->enabled());
    EXPECT_FALSE(passOn()) << "off at once, before the next frame";
    world.Frame(kFrame);
    EXPECT_FALSE(passOn());

    // Switching on is checked only after a frame, while switching off had to show before one.
    context->Progress().GetSettings().distortion = true;
    Messenger::Invoke(Events::OnSettingsUpdated);
    world.Frame(kFrame);
    EXPECT_TRUE(passOn());
    // A pass without a shader draws nothing.
    camera->SetActive(false);
    // Emptied while the camera is off, so the distortion starts again without a shader. The
    // setting is still on, so a pass that stays off can only be due to the shader.
    distortion->distortionShader.clear();
    camera->SetActive(true);
    world.Frame(kFrame);
    EXPECT_FALSE(passOn());
}

TEST_F(ScreenAndThemesTest, ThemeFilesAreCheckedAndEveryShippedNameIsKnown) {
    gv::test::TemporaryFolder folder;
    struct Case {
        const char* text;
        const char* field;
    };
    // The field is the path of the member at fault, with list entries counted from 0.
    const Case cases[] = {
        {R"({"version": 2, "themes": [{"name": "a"}]})", "version"},
        {R"({"version": 1, "themes": []})", "themes"},
        {R"({"version": 1, "themes": [{"name": "a"}, {"name": "a"}]})", "themes[1].name"},
        {R"({"version": 1, "themes": [{"name": "a", "glow": 1}]})", "themes[0].glow"},
        {R"({"version": 1, "themes": [{"name": "a"}], "shadows": {"layers": "Ground"}})", "shadows.layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Opening the file empties it, so each case replaces the text of the one before.
        std::ofstream(folder / "themes.json") << c.text;
        try {
            LevelThemes::Load(folder / "themes.json");
            ADD_FAILURE() << "read without complaint";
        } catch (const gv::LoadError& error) {
            // The whole path must match, not a part of it: of two themes with the same name the
            // second is blamed, as themes[1].name.
            EXPECT_EQ(error.field(), c.field) << error.what();
        }
    }
    EXPECT_TRUE(LevelThemes::CheckAssets(GRIMVALE_SOURCE_ASSETS).empty());
    const LevelThemes& shipped = LevelThemes::Shipped();
    EXPECT_GE(shipped.themes.size(), 3u);
    // An unknown name yields the first theme, not null; the pointers are compared, so it must be
    // that very entry and not a copy.
    EXPECT_EQ(shipped.Find("no such theme"), &shipped.themes.front());
}

TEST_F(ScreenAndThemesTest, ADressedLevelWearsItsThemeCastsShadowsAndHasAFittedBackdrop) {
    const LevelThemes& themes = LevelThemes::Shipped();
    const LevelTheme* foundry = themes.Find("foundry");
    // Find falls back to the first theme, so without this check a missing foundry would go
    // unnoticed and the test would run on another theme.
    ASSERT_EQ(foundry->name, "foundry");
    gv::GameObject* level = world.CreateObject("Level");
    auto* group = level->AddComponent<gv::TilemapGroup>();
    group->SetBrushes(gv::TileBrushSet::LoadFile(gv::Resources::PathOf("tiles/brushes.json").string()));
    for (const char* name : {"Background", "Ground", "Environment"}) group->AddLayer(name);
    // A room 60 cells wide and 20 high.
    gv::TilemapLayer& ground = *group->FindLayer("Ground");
    const gv::TileBrush* brush = group->brushes()->FindByName("Ground");
    // Only the bottom and top rows are painted. That is enough to stretch the layer over 60 by 20
    // cells, the size the backdrop has to fit.
    for (int x = 0; x < 60; ++x) {
        ground.SetTile(x, 0, gv::TileData::BrushTile(brush->id));
        ground.SetTile(x, 19, gv::TileData::BrushTile(brush->id));
    }
    // Runs after the layers are added, so each has a renderer, and before Dress, so the theme
    // finds renderers to work on.
    gv::TilemapRenderer::AddForEveryLayer(*group);
    PlayableLevel::Dress(*group, *foundry);
    world.Frame(kFrame);

    std::vector<gv::TilemapRenderer*> renderers;
    level->GetComponents(renderers);
    for (const gv::TilemapRenderer* renderer : renderers) {
        EXPECT_EQ(renderer->artVariant(), "foundry");
        // The tint depends on the layer, while the art variant and the glow are the same for the
        // whole level.
        EXPECT_EQ(renderer->color(), foundry->LayerColor(renderer->layerName()));
        EXPECT_EQ(renderer->glowColor(), foundry->light);
    }
    std::vector<TilemapShadow*> shadows;
    level->GetComponents(shadows);
    // One shadow for each layer the theme file lists, and the loop below checks that each has made
    // its copy.
    ASSERT_EQ(shadows.size(), themes.shadows.layers.size());
    for (const TilemapShadow* shadow : shadows)
        EXPECT_NE(shadow->shadowTilemap(), nullptr) << shadow->m_layer;

    // The backdrop is a child of the level with a tilemap group of its own, so its cells do not
    // mix with the level's layers.
    gv::Transform* backdrop = level->transform().Find(LevelBackdrop::kObjectName);
    ASSERT_NE(backdrop, nullptr);
    const gv::TilemapLayer* distant =
        backdrop->gameObject().GetComponent<gv::TilemapGroup>()->FindLayer(LevelBackdrop::kLayerName);
    ASSERT_NE(distant, nullptr);
    // The camera roams x 12.5..47.5 and the layer moves with it by its factor, so the view reaches
    // the layer from 12.5 * (1 - f) - 12.5 to 47.5 * (1 - f) + 12.5: the first structure stands at or
    // before that stretch, the last no more than one spacing (at most 15 cells) short of its end.
    const float keep = 1 - themes.backdrop.parallaxFactor.x;
    // With a factor of 0.5, for example, keep is 0.5 and the view reaches from 6.25 - 12.5 = -6.25
    // to 23.75 + 12.5 = 36.25. The casts cut these to -6 and 36, so the layer must begin at -6 or
    // before and end at 21 or later.
    EXPECT_LE(distant->minX(), static_cast<int>(12.5f * keep - 12.5f));
    EXPECT_GE(distant->maxX() + 15, static_cast<int>(47.5f * keep + 12.5f));
}

}  // namespace
