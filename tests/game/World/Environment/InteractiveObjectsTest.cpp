// The level's collectibles and interactive objects, as their shipped templates make them, on the real
// loop and physics: pick-ups, relics, keys and doors, lifts, the ball dispenser, the hoop, and the
// objects that mirror the progress.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/ObjectTemplate.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/TextMesh.h"
#include "engine/Tween/TweenEngine.h"
#include "game/GVData/Context.h"
#include "game/GameComponents.h"
#include "game/Messenger/Messenger.h"
#include "game/Services/RemoteSettings/RemoteSettings.h"
#include "game/Services/ServicesFixture.h"
#include "game/Services/Ads/AdsChest.h"
#include "game/Services/Ads/AdsDialog.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/Services/Ads/AutoAdPresenter.h"
#include "game/World/Environment/Distributor.h"
#include "game/World/Environment/Door.h"
#include "game/World/Environment/Key.h"
#include "game/World/Environment/LiftEngine.h"
#include "game/World/Environment/Root.h"
#include "game/World/Environment/Scoreboard.h"

namespace {

// The fixed step that the frame counts are built on: FramesFor divides by it, and a body at 6
// units per second moves 0.1 units in each step.
constexpr float kFrame = 1.0f / 60.0f;

// Counts the pick-up events of the bus.
class PickUpRecorder : public gv::Component {
    GV_COMPONENT(PickUpRecorder)
    MESSENGER_LISTENER(PickUpRecorder)
public:
    void Awake() override { Messenger::RegisterAll(*this); }
    void OnCoinCollected() { ++coins; }
    void OnModuleCollected() { ++modules; }
    // The ids are kept in order of arrival rather than counted, so one comparison with an expected
    // list checks which relics were reported and that none came twice.
    void OnRelicCollected(int32_t id) { relics.push_back(id); }
    int coins = 0;
    int modules = 0;
    std::vector<int32_t> relics;
};

// Ties each handler to its bus event. A handler added to the recorder needs its own Add line here,
// or its counter stays at zero and a test that expects zero passes for the wrong reason.
void PickUpRecorder::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&PickUpRecorder::OnCoinCollected>(Events::OnCoinCollected);
    marks.Add<&PickUpRecorder::OnModuleCollected>(Events::OnModuleCollected);
    marks.Add<&PickUpRecorder::OnRelicCollected>(Events::OnRelicCollected);
}

class InteractiveObjectsTest : public ServicesFixture {
protected:
    // The order matters. The base fixture comes first because the physics, the tweens and the
    // recorder are built on m_world. The old asset root is saved before it is replaced, and the
    // layers are loaded after the new root is set. PickUpRecorder is registered by hand, since its
    // type is local to this source and RegisterGameComponents cannot know it.
    void SetUp() override {
        ServicesFixture::SetUp();
        gv::Time::Reset();
        m_previousAssets = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        gv::ComponentRegistry::Instance().Register<PickUpRecorder>();
        m_physics = std::make_unique<gv::PhysicsWorld>(*m_world);
        m_tweens = std::make_unique<gv::TweenEngine>(*m_world);
        recorder = m_world->CreateObject("Recorder")->AddComponent<PickUpRecorder>();
    }
    // Undoes SetUp backwards: the tween engine and the physics were built on the world by
    // reference, so they go before the base fixture is torn down. The layers and the asset root
    // are shared by the whole process and must be put back for the tests that follow.
    void TearDown() override {
        m_tweens.reset();
        m_physics.reset();
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousAssets);
        ServicesFixture::TearDown();
    }

    gv::GameObject* Place(const char* templateName, gv::Vec3 position) {
        return gv::InstantiateIn(*m_world, gv::Resources::LoadTemplate(templateName), nullptr, &position);
    }
    // A box on the given layer that flies at a set speed, without gravity: what enters triggers.
    gv::Rigidbody2D* Mover(gv::Vec3 position, gv::Vec2 velocity, const char* layer = "Player",
                           gv::Vec2 size = {0.8f, 1.8f}) {
        // With no gravity the body keeps its velocity until something touches it, so a test can
        // work out where it will be: start plus speed times seconds. The layer name must be one of
        // the loaded layers, because the result of NameToIndex is dereferenced without a check.
        gv::GameObject* object = m_world->CreateObject("Mover");
        object->SetLayer(*gv::Layers::NameToIndex(layer));
        object->transform().SetPosition(position);
        auto* body = object->AddComponent<gv::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(true);
        object->AddComponent<gv::BoxCollider2D>()->SetSize(size);
        body->SetVelocity(velocity);
        return body;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_world->Frame(kFrame);
    }
    // Rounds to the nearest frame instead of cutting off, because the float division can land just
    // under a whole number. For example, 0.45 s gives 27 frames and 1.2 s gives 72.
    static int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

    std::unique_ptr<gv::PhysicsWorld> m_physics;
    std::unique_ptr<gv::TweenEngine> m_tweens;
    PickUpRecorder* recorder = nullptr;

private:
    std::filesystem::path m_previousAssets;
};

TEST_F(InteractiveObjectsTest, PickUpsTouchedInOneStepEachCountOnceAndLeaveTheirBursts) {
    // Weak references: the pick-ups are freed once collected.
    const gv::Ref<gv::GameObject> first(Place("Collectibles/Coin", {0.0f, 0.0f, 0.0f}));
    const gv::Ref<gv::GameObject> second(Place("Collectibles/Coin", {0.3f, 0.0f, 0.0f}));
    const gv::Ref<gv::GameObject> module(Place("Collectibles/Module", {0.0f, 1.0f, 0.0f}));
    Frames(1);
    // One tall body lands on all three at once; a body of another layer touches nothing.
    Mover({0.15f, 0.5f, 0.0f}, {0.0f, 0.0f}, "Enemy");
    // The Enemy box overlaps the pick-ups from its first step, so two frames are enough to show
    // that its layer collects nothing.
    Frames(2);
    EXPECT_EQ(recorder->coins, 0);
    // The box is 0.8 by 1.8 around (0.15, 0.5), so it covers x from -0.25 to 0.55 and y from -0.4
    // to 1.4. That takes in the coins at x = 0 and 0.3 and the module at y = 1 without any
    // movement.
    Mover({0.15f, 0.5f, 0.0f}, {0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(recorder->coins, 2);
    EXPECT_EQ(recorder->modules, 1);
    EXPECT_FALSE(first.Get());
    EXPECT_FALSE(second.Get());
    EXPECT_FALSE(module.Get());
    // Each burst lives under the level container, where its pick-up was, with the pick-up's sound.
    gv::Transform& root = Root::GetTransform(*m_world);
    // One burst for each of the three pick-ups. This has to be an ASSERT, since the next check
    // reads the first child.
    ASSERT_EQ(root.childCount(), 3u);
    EXPECT_NE(root.children()[0]->gameObject().GetComponent<gv::AudioSource>(), nullptr);
    Frames(FramesFor(1.2f));
    EXPECT_EQ(root.childCount(), 0u) << "bursts free themselves";
}

TEST_F(InteractiveObjectsTest, ARelicFoundOnceIsGoneFromTheLevelForGood) {
    // The relic must be marked as found before its template is placed: the checks below read
    // activeSelf straight after placing, with no frame in between.
    Context::Instance()->OpenRelic(3);
    gv::GameObject* found = Place("Collectibles/Relic03", {0.0f, 0.0f, 0.0f});
    gv::GameObject* fresh = Place("Collectibles/Relic04", {3.0f, 0.0f, 0.0f});
    EXPECT_FALSE(found->activeSelf());
    EXPECT_TRUE(fresh->activeSelf());
    // In 60 frames the body goes from x = -2 to 4, across both relic positions at 0 and 3, so a
    // found relic that still reacted would show up as an extra id in the list.
    Mover({-2.0f, 0.0f, 0.0f}, {6.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(recorder->relics, (std::vector<int32_t>{4}));
}

// Two doors across a corridor, each with its own key; a body runs into the first door.
TEST_F(InteractiveObjectsTest, AKeyOpensOnlyItsDoorAndALockedDoorIsAWall) {
    gv::GameObject* doorA = Place("Environment/Door", {5.0f, 0.5f, 0.0f});
    gv::GameObject* doorB = Place("Environment/Door", {12.0f, 0.5f, 0.0f});
    gv::GameObject* keyA = Place("Environment/Key", {0.0f, 8.5f, 0.0f});
    gv::GameObject* keyB = Place("Environment/Key", {0.0f, 20.5f, 0.0f});
    // The two pairs are linked before the first frame, and each key knows its own door only
    // through this call.
    keyA->GetComponent<Key>()->LinkDoor(doorA->GetComponent<Door>());
    keyB->GetComponent<Key>()->LinkDoor(doorB->GetComponent<Door>());
    Frames(2);
    ASSERT_TRUE(doorA->GetComponent<Door>()->Locked());
    ASSERT_TRUE(doorB->GetComponent<Door>()->Locked());

    // A locked door stops a runner.
    gv::Rigidbody2D* runner = Mover({1.0f, 1.0f, 0.0f}, {5.0f, 0.0f});
    // One second at 5 units per second would take the runner from x = 1 to 6, past the door at 5,
    // so a position short of 4.7 means that it was held back.
    Frames(60);
    EXPECT_LT(runner->transform().position().x, 4.7f);

    // Touching key A unlocks door A only (unlocking opens nothing by itself). The runner steps back
    // out of the door's reach and runs again: through door A, and stopped by door B.
    Mover({0.0f, 6.0f, 0.0f}, {0.0f, 10.0f});
    // Half a second at 10 units per second lifts the body from y = 6 to 11. It passes key A at 8.5
    // but has not reached key B at 20.5 when the two locks are checked.
    Frames(30);
    EXPECT_FALSE(doorA->GetComponent<Door>()->Locked());
    EXPECT_TRUE(doorB->GetComponent<Door>()->Locked());
    // The speed is set again before every frame because the contact with the locked door has taken
    // the runner's velocity away, and a body without gravity does not regain it by itself.
    auto runFor = [&](float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            runner->SetVelocity({speed, 0.0f});
            Frames(1);
        }
    };
    runFor(-5.0f, 60);
    runFor(5.0f, 120);
    const float x = runner->transform().position().x;
    EXPECT_GT(x, 6.0f) << "through the open door";
    EXPECT_LT(x, 11.7f) << "and stopped by the door its key did not open";
}

TEST_F(InteractiveObjectsTest, ADoorLockedAgainWhileOpenStaysOpenUntilUnlockedAndLeft) {
    gv::GameObject* object = Place("Environment/Door", {0.0f, 0.5f, 0.0f});
    Door* door = object->GetComponent<Door>();
    Frames(1);
    gv::Transform& top = door->m_topPart.Get()->transform();
    // The rest height is read before the visitor exists, so it is that of the closed door, and the
    // later checks measure against it instead of a fixed number.
    const float restY = top.localPosition().y;
    gv::Rigidbody2D* visitor = Mover({-6.0f, 1.0f, 0.0f}, {0.0f, 0.0f});
    // Walks into the door's reach (short of the door itself) or back out of it.
    auto walk = [&](float speed) {
        // Thirty frames at 8 units per second move the visitor 4 units, here from x = -6 to -2,
        // where its front edge at -1.6 is still short of the door at 0. The 30 frames of standing
        // still that follow give the door time to finish its movement.
        for (int i = 0; i < 30; ++i) {
            visitor->SetVelocity({speed, 0.0f});
            Frames(1);
        }
        visitor->SetVelocity({0.0f, 0.0f});
        Frames(30);
    };
    walk(8.0f);
    EXPECT_NEAR(top.localPosition().y, restY + door->m_offset, 1e-3f) << "an unlocked door opens for a visitor";
    // The lock is set while the visitor is still within reach and the door is up, so the next walk
    // is a leaving that happens under the lock.
    door->SetLock(true);
    walk(-8.0f);
    EXPECT_NEAR(top.localPosition().y, restY + door->m_offset, 1e-3f) << "locked, it ignores the visitor leaving";
    door->SetLock(false);
    // The visitor is already outside when the lock comes off, so it has to come in and go out once
    // more to give the unlocked door a leaving to react to.
    walk(8.0f);
    walk(-8.0f);
    EXPECT_NEAR(top.localPosition().y, restY, 1e-3f) << "unlocked and left, it closes";
}

TEST_F(InteractiveObjectsTest, ALiftTravelsToItsEndAndBackCarryingItsRider) {
    gv::GameObject* object = Place("Environment/LiftAcross", {0.0f, 0.5f, 0.0f});
    auto* lift = object->GetComponent<LiftEngine>();
    // The times are set before the first frame, so the lift starts with them. With no rest and one
    // second per way, 60 frames bring it to the far end and 60 more bring it back.
    lift->m_sleepTime = 0.0f;
    lift->m_moveTime = 1.0f;
    Frames(1);
    gv::Transform& platform = lift->m_lift.Get()->transform();
    const float startX = platform.position().x;
    // A rider standing on the deck, with gravity.
    gv::Rigidbody2D* rider = Mover({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f}, "Player", {0.8f, 0.8f});
    // Mover switches gravity off, so it is turned on again here: the rider has to press on the
    // deck, and would drop below the height checked later if it were not carried.
    rider->SetGravityScale(1.0f);
    Frames(FramesFor(1.0f));
    EXPECT_NEAR(platform.position().x, startX + 6.0f, 0.1f) << "no rest with a sleep time of 0";
    EXPECT_NEAR(rider->transform().position().x, platform.position().x, 0.3f) << "the rider came along";
    EXPECT_GT(rider->transform().position().y, 0.3f) << "standing on the deck";
    Frames(FramesFor(1.0f));
    EXPECT_NEAR(platform.position().x, startX, 0.1f);
}

TEST_F(InteractiveObjectsTest, ADispenserReplacesACarriedBallAndTheCarriedOneStays) {
    gv::GameObject* object = Place("Environment/BallDispenser", {0.0f, 3.5f, 0.0f});
    auto* dispenser = object->GetComponent<Distributor>();
    dispenser->m_maxSpawnDistance = 1.5f;
    Frames(2);
    gv::GameObject* ball = dispenser->current();
    ASSERT_NE(ball, nullptr);
    // With simulation off, physics no longer moves the ball, so it stays exactly where the test
    // puts it, as if it were held.
    ball->GetComponent<gv::Rigidbody2D>()->SetSimulated(false);
    const gv::Vec3 spot = dispenser->m_spawn.Get()->transform().position();
    // The ball is put 1.6 units from the spawn point, just beyond the limit of 1.5 set above, so
    // distance alone is the reason for a replacement.
    ball->transform().SetPosition({spot.x + 1.6f, spot.y, 0.0f});
    Frames(FramesFor(0.45f));
    EXPECT_EQ(dispenser->current(), ball) << "not before half a second";
    // Adds 36 frames to the 27 already run, 1.05 s in all, so the replacement has to come
    // somewhere between 0.45 s and 1.05 s.
    Frames(FramesFor(0.6f));
    ASSERT_NE(dispenser->current(), ball) << "within a second";
    EXPECT_TRUE(gv::Ref<gv::GameObject>(ball).Get()) << "the carried ball lives on";
    // The replaced ball now belongs to the level container and no longer to the dispenser's own
    // hierarchy.
    EXPECT_EQ(ball->transform().parent(), &Root::GetTransform(*m_world));
}

TEST_F(InteractiveObjectsTest, ABallDroppedThroughTheHoopScoresOnceAndOneThrownUpScoresNothing) {
    gv::GameObject* hoop = Place("Environment/Hoop", {0.0f, 4.0f, 0.0f});
    Scoreboard* board = hoop->GetComponentInChildren<Scoreboard>();
    ASSERT_NE(board, nullptr);
    Frames(1);
    // One second at 6 units per second takes the ball from y = 7 down to 1, through the hoop
    // placed at 4. The later ball starts below the hoop and is sent upward.
    Mover({0.15f, 7.0f, 0.0f}, {0.0f, -6.0f}, "Item", {0.5f, 0.5f});
    Frames(60);
    EXPECT_EQ(board->score(), 1);
    EXPECT_EQ(board->m_scoreText.Get()->text(), "1");
    Mover({0.15f, 1.0f, 0.0f}, {0.0f, 6.0f}, "Item", {0.5f, 0.5f});
    Frames(60);
    EXPECT_EQ(board->score(), 1);
}

TEST_F(InteractiveObjectsTest, ProgressMirrorsShowTheCoinsAndTheOwnersOfAShopItem) {
    Context::Data().AddCoins(40);
    gv::GameObject* sign = Place("Environment/CoinSign", {0.0f, 0.0f, 0.0f});
    gv::GameObject* cache = Place("Environment/MagnetCache", {5.0f, 0.0f, 0.0f});
    Frames(1);
    auto* total = sign->GetComponentInChildren<gv::TextMesh>();
    // Compared with the saved total rather than a literal 40, so the check does not depend on the
    // coins that the progress starts with.
    EXPECT_EQ(total->text(), std::to_string(Context::Data().GetMain().coins));
    Context::Data().AddCoins(5);
    // The event is sent by hand and no frame runs before the check, so the sign has to update its
    // text within the Invoke call itself. The cache below is checked in the same way after
    // OnItemUnlocked.
    Messenger::Invoke(Events::OnUIUpdated);
    EXPECT_EQ(total->text(), std::to_string(Context::Data().GetMain().coins));

    gv::GameObject* coins = &cache->transform().Find("Coins")->gameObject();
    EXPECT_FALSE(coins->activeSelf()) << "hidden from a player without the magnet";
    Context::Data().GetMain().unlockedShop.items.push_back("magnet");
    Messenger::Invoke(Events::OnItemUnlocked);
    EXPECT_TRUE(coins->activeSelf());
}

// The rewarded chest of a hand-made level pays once: after the video it is recorded in the saved
// progress, and after a restart of the game the same chest stays away.
TEST_F(InteractiveObjectsTest, AChestOpenedOnceStaysOpenedAfterARestart) {
    // Run before each half of the test, since the restart needs the advertisement controller set
    // up anew. The factory must be set before Initiate so that the automatic presenter is the one
    // in use.
    auto prepareAds = [] {
        Ads::AdvertisementController::SetPresenterFactory([] { return std::make_unique<Ads::AutoAdPresenter>(0.1); });
        Ads::AdvertisementController::Initiate();
    };
    prepareAds();
    RunFor(1.7);
    ASSERT_TRUE(Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded));
    const int32_t coinsBefore = Context::Data().GetMain().coins;
    gv::GameObject* object = Place("Environment/AdsChest", {0.0f, 0.5f, 0.0f});
    AdsChest* chest = object->GetComponent<AdsChest>();
    // The id is the chest's key in the saved progress, so it is given before the chest runs its
    // first frame. The second half uses the same number again to find the record.
    chest->SetId(20105);
    Frames(2);
    ASSERT_TRUE(chest->IsActive());
    Mover({-3.0f, 0.5f, 0.0f}, {6.0f, 0.0f});
    // In 0.6 s the body covers 3.6 units, from x = -3 to 0.6, so it has walked into the chest at 0
    // by the time the dialog is looked up.
    RunFor(0.6, kFrame);
    // Walking in makes the offer; nothing is paid before the video is watched.
    AdsDialog* offer = DialogSystem::Instance()->GetDialog<AdsDialog>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->IsActive());
    EXPECT_EQ(offer->VideoPrice(), 100);
    EXPECT_FALSE(Context::Data().IsChestWasOpened(20105));
    offer->ShowAdsClicked();
    RunFor(0.6, kFrame);
    EXPECT_TRUE(Context::Data().IsChestWasOpened(20105));
    EXPECT_FALSE(chest->IsActive());
    EXPECT_FALSE(chest->m_content.Get()->activeSelf());
    EXPECT_EQ(Context::Data().GetMain().coins, coinsBefore) << "the reward is credited by the run, not the chest";

    // Physics and tweens were built on the world that Restart is about to end, so they are dropped
    // first and created again afterwards on the new m_world.
    m_tweens.reset();
    m_physics.reset();
    Restart();
    m_physics = std::make_unique<gv::PhysicsWorld>(*m_world);
    m_tweens = std::make_unique<gv::TweenEngine>(*m_world);
    prepareAds();
    RunFor(1.7);
    gv::GameObject* again = Place("Environment/AdsChest", {0.0f, 0.5f, 0.0f});
    again->GetComponent<AdsChest>()->SetId(20105);
    // A second chest with an id that was never opened shows that the record hides one chest only,
    // not all of them.
    gv::GameObject* other = Place("Environment/AdsChest", {5.0f, 0.5f, 0.0f});
    other->GetComponent<AdsChest>()->SetId(20106);
    Frames(2);
    EXPECT_FALSE(again->activeSelf()) << "the opened chest is gone on the next visit";
    EXPECT_TRUE(other->GetComponent<AdsChest>()->IsActive());
}

// Declining the offer sends that chest away for the rest of the scene; the other chest stays, and
// the price shown follows the remote setting while the offer exists.
TEST_F(InteractiveObjectsTest, DecliningTheOfferHidesOnlyThatChestAndThePriceFollowsTheRemoteSetting) {
    // The file has to exist before the offer is made. Without it the chest test above sees a price
    // of 100; here the offer starts at 250.
    std::ofstream(m_folder / RemoteSettings::kFileName) << R"({"RewardedVideoPrice": 250})";
    Ads::AdvertisementController::SetPresenterFactory([] { return std::make_unique<Ads::AutoAdPresenter>(0.1); });
    Ads::AdvertisementController::Initiate();
    RunFor(1.7);
    gv::GameObject* near = Place("Environment/AdsChest", {0.0f, 0.5f, 0.0f});
    gv::GameObject* far = Place("Environment/AdsChest", {5.0f, 0.5f, 0.0f});
    near->GetComponent<AdsChest>()->SetId(30001);
    far->GetComponent<AdsChest>()->SetId(30002);
    Frames(2);
    gv::Rigidbody2D* walker = Mover({-2.0f, 0.5f, 0.0f}, {6.0f, 0.0f});
    RunFor(0.4, kFrame);
    AdsDialog* offer = DialogSystem::Instance()->GetDialog<AdsDialog>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->IsActive());
    // The walker is stopped at about x = 0.4, on the near chest. Left moving, it would cover
    // another 7.2 units in the 1.2 s run below and walk into the far chest at 5.
    walker->SetVelocity({0.0f, 0.0f});
    EXPECT_EQ(offer->VideoPrice(), 250);
    std::filesystem::last_write_time(m_folder / RemoteSettings::kFileName,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(5));
    std::ofstream(m_folder / RemoteSettings::kFileName) << R"({"RewardedVideoPrice": 300})";
    // The dialog is not opened again between the two price checks, so the new number has to reach
    // the offer that is already showing.
    RunFor(1.2);
    EXPECT_EQ(offer->VideoPrice(), 300) << "the open offer follows the remote setting";
    offer->OnCancelClicked();
    RunFor(6.0);  // past a readiness check: a video is still ready
    EXPECT_FALSE(near->GetComponent<AdsChest>()->IsActive());
    EXPECT_TRUE(far->GetComponent<AdsChest>()->IsActive());
    // Declining leaves no record in the saved progress, unlike watching the video, so the chest is
    // gone for this scene only.
    EXPECT_FALSE(Context::Data().IsChestWasOpened(30001));
}

}  // namespace
