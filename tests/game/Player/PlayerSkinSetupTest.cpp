// Dressing the character in its saved look, on the real frame loop with the shipped rig and trails.

#include "game/Player/PlayerSkinSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/Support/LogCapture.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "game/GVData/Context.h"
#include "game/Messenger/Messenger.h"
#include "game/Player/CharacterLook.h"
#include "game/GameComponents.h"
#include "game/Messenger/Messenger.h"
#include "game/Player/CharacterLook.h"

namespace {

// A saved look refers to a trail by its name here. The last part of the path is the name of the
// object the tests then look for: red gives Trail_red.
const char* kCatalogue = R"({"m_playerViewData": {"trails": [
    {"name": "punk", "price": 0, "trail": "Trails/Trail_punk"},
    {"name": "red", "price": 150, "trail": "Trails/Trail_red"},
    {"name": "plain", "price": 0, "trail": ""}]}})";

class PlayerSkinSetupTest : public ::testing::Test {
protected:
    // The component types are registered and the asset root is set before anything is built. The
    // catalogue and the rig, which sits on a child object, are both in place before
    // PlayerSkinSetup is added, so its first frame finds all it needs.
    void SetUp() override {
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        // The asset root is shared by the whole process, so the old one is kept here and put back
        // in TearDown.
        m_previousRoot = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        Context* context = world.CreateObject("Context")->AddComponent<Context>();
        nlohmann::json fields = nlohmann::json::parse(kCatalogue);
        gv::LoadContext load{"test catalogue"};
        gv::Reflector reader(fields, load);
        context->Reflect(reader);

        gv::GameObject* player = world.CreateObject("Player");
        gv::GameObject* look = world.CreateObject("Look");
        look->transform().SetParent(&player->transform());
        rig = look->AddComponent<gv::SkeletonAnimation>();
        rig->SetData(gv::SkeletonLoader::LoadFile(gv::Resources::PathOf(CharacterLook::kRigPath).string()));
        setup = player->AddComponent<PlayerSkinSetup>();
    }
    void TearDown() override { gv::Resources::SetRoot(m_previousRoot); }

    // Goes from slot name to slot index to the attachment now shown there. A slot that shows
    // nothing gives an empty string.
    std::string RegionOn(const char* slot) {
        const gv::Attachment* attachment = rig->skeleton().SlotAttachment(rig->skeleton().FindSlot(slot));
        return attachment ? attachment->region : "";
    }
    // Only writes the saved choice. The character takes it up on its first frame, or later when
    // OnPlayerSkinSelected is sent.
    void Select(GVData::Skin skin) { Context::Data().SetSkin(skin); }

    // Declared before the world, so it is built first and destroyed last, and can still catch what
    // is logged while the world goes away.
    LogCapture log;
    gv::World world;
    gv::SkeletonAnimation* rig = nullptr;
    PlayerSkinSetup* setup = nullptr;
    std::filesystem::path m_previousRoot;
};

TEST_F(PlayerSkinSetupTest, WearsTheSavedPartsAndTrailAndChangesThemWhenANewLookIsSelected) {
    // The order is head, body, legs, trail. Four different names show that each part is taken from
    // its own field. No message is needed, because the first frame has not run yet.
    Select({"dino", "punk", "sheriff", "red"});
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(rig->skeleton().CurrentSkin().Name(), "uno");
    EXPECT_EQ(RegionOn("head"), "character/dino/head");
    EXPECT_EQ(RegionOn("body"), "character/punk/body");
    EXPECT_EQ(RegionOn("leg_front"), "character/sheriff/leg");
    gv::GameObject* trail = setup->trail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->name(), "Trail_red");
    EXPECT_EQ(trail->transform().parent(), &setup->transform());

    Select({"red", "red", "red", "punk"});
    Messenger::Invoke(Events::OnPlayerSkinSelected);
    // The old trail is searched for by name only after this frame, once its object has had time to
    // leave the world.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(RegionOn("head"), "character/red/head");
    ASSERT_NE(setup->trail(), nullptr);
    EXPECT_EQ(setup->trail()->name(), "Trail_punk");
    EXPECT_EQ(world.FindObjectByName("Trail_red"), nullptr);
}

TEST_F(PlayerSkinSetupTest, ATrailWithoutACatalogueEntryLeavesNoneAndTheOldOneStillGoes) {
    Select({"punk", "punk", "punk", "punk"});
    world.Frame(1.0f / 60.0f);
    ASSERT_NE(setup->trail(), nullptr);
    // The first pass removes Trail_punk. The second starts with no trail at all, so it also covers
    // going from none to none.
    for (const char* trail : {"nowhere", "plain"}) {
        Select({"punk", "punk", "punk", trail});
        Messenger::Invoke(Events::OnPlayerSkinSelected);
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(setup->trail(), nullptr) << trail;
        EXPECT_EQ(world.FindObjectByName("Trail_punk"), nullptr) << trail;
    }
    // A part the rig lacks is named in the log, and the rest of the look is still worn.
    Select({"ghost", "red", "punk", "punk"});
    Messenger::Invoke(Events::OnPlayerSkinSelected);
    // No frame has run since the message, so the parts are already changed when Invoke returns.
    EXPECT_EQ(RegionOn("body"), "character/red/body");
    // The lines are kept in a local vector so that begin and end belong to the same container. The
    // search wants the whole line to match.
    const std::vector<std::string> lines = log.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PlayerSkinSetup::the rig has no skin 'head_ghost'"), lines.end());
}

TEST_F(PlayerSkinSetupTest, TrailsHideWhileTheSkinEffectsSettingIsOff) {
    Select({"punk", "punk", "punk", "punk"});
    // Switched off before the first frame, so the trail is still created but starts out inactive.
    Context::Data().GetSettings().skinEffects = false;
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
    gv::GameObject* trail = setup->trail();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->activeSelf());
    Context::Data().GetSettings().skinEffects = true;
    Messenger::Invoke(Events::OnSettingsUpdated);
    // The same object is shown again as soon as the message returns, without a frame and without a
    // new trail.
    EXPECT_TRUE(trail->activeSelf());
}

}  // namespace
